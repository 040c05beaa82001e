// The platform contract, run on the scripted platform.
#include "platform/scripted/scripted.h"
#include "tests/platform/conformance.h"

namespace {

// Runs the shared PlatformContract tests against the scripted platform. The suite instantiation
// passes makeScripted as the factory, which wraps one Platform, loaded with the given bundle and
// script, in an adapter. The services handed out and the questions answered about forms, file
// requests and leftover actions go to that same Platform, so the answers reflect what the script
// did.
class ScriptedSubject final : public conformance::Subject {
  public:
    ScriptedSubject(const res::Bundle& bundle, plat::script::Script script)
        : platform_(bundle, std::move(script)) {}

    plat::Services& services() override { return platform_; }
    const plat::script::Observations& observations() const override {
        return platform_.observations();
    }
    std::size_t actionsLeft() const override { return platform_.actionsLeft(); }
    std::optional<conformance::ControlProbe> control(const std::string& form,
                                                     int id) const override {
        const plat::scripted::FormState* f = platform_.lastForm(form);
        const plat::scripted::ControlState* c = f ? f->control(id) : nullptr;
        // A form name that was never opened and an id the form lacks both give nullopt. The probe
        // below is filled by position, so its values must keep the order of ControlProbe's fields.
        if (!c) return std::nullopt;
        return conformance::ControlProbe{c->text,      c->selectedText(), c->lines,    c->selection,
                                         c->scrollMin, c->scrollMax,      c->scrollPos};
    }
    std::vector<plat::OpenFileRequest> fileRequests() const override {
        return platform_.fileRequests();
    }

  private:
    plat::scripted::Platform platform_;
};

std::unique_ptr<conformance::Subject> makeScripted(const res::Bundle& bundle,
                                                   plat::script::Script script) {
    return std::make_unique<ScriptedSubject>(bundle, std::move(script));
}

}  // namespace

namespace conformance {
INSTANTIATE_TEST_SUITE_P(Scripted, PlatformContract,
                         testing::Values(Target{"Scripted", makeScripted}), targetName);
}  // namespace conformance

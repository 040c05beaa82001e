// The platform contract, run on the Qt widgets.
#include "tests/platform/conformance.h"

#include "platform/qt/driver/test_platform.h"

namespace {

// Adapts a TestPlatform to the interface the contract tests are written against. It owns the
// platform, so what the tests read back comes from the same object that ran their script.
class QtSubject final : public conformance::Subject {
  public:
    QtSubject(const res::Bundle& bundle, plat::script::Script script)
        : platform_(bundle, std::move(script)) {}

    plat::Services& services() override { return platform_; }
    const plat::script::Observations& observations() const override {
        return platform_.observations();
    }
    std::size_t actionsLeft() const override { return platform_.actionsLeft(); }
    // An absent control is passed on as nullopt, which a test can tell from a control with empty
    // text. The probe is filled by position, so the order here must follow that of ControlProbe.
    std::optional<conformance::ControlProbe> control(const std::string& form,
                                                     int id) const override {
        const std::optional<plat::qt::ControlSnapshot> c = platform_.control(form, id);
        if (!c) return std::nullopt;
        return conformance::ControlProbe{c->text,      c->selectedText, c->lines,    c->selection,
                                         c->scrollMin, c->scrollMax,    c->scrollPos};
    }
    std::vector<plat::OpenFileRequest> fileRequests() const override {
        return platform_.fileRequests();
    }

  private:
    plat::qt::TestPlatform platform_;
};

std::unique_ptr<conformance::Subject> makeQt(const res::Bundle& bundle,
                                             plat::script::Script script) {
    return std::make_unique<QtSubject>(bundle, std::move(script));
}

}  // namespace

namespace conformance {
// Stands in the suite's own namespace, where gtest looks for the fixture.
INSTANTIATE_TEST_SUITE_P(Qt, PlatformContract, testing::Values(Target{"Qt", makeQt}), targetName);
}  // namespace conformance

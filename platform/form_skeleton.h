// The skeleton that every form procedure of both programs shares: what the close box does, and a
// click on a push button handed to what that button does. A procedure gives each event to
// formSkeleton() first and handles only what it leaves: opening, the fields' notifications,
// Enter, painting, changes of size.
//
//     void VERTINFOBOKS(plat::Services& sv, Tilstand& t, plat::Form& form, const plat::Event& e) {
//         if (plat::formSkeleton(form, e, 1,
//                                {{ID_LISTE_TILBAKE, [&] { form.end(1); }},
//                                 {ID_LISTE_PRINT, [&] { PrintBoks(sv, form, ...); }}}))
//             return;
//         switch (e.kind) { ... }
//     }
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/platform.h"

namespace plat {

// A push button of a form and what a click on it does.
struct FormButton {
    int id;
    std::function<void()> press;
};

// When e is a click on one of buttons, runs its press and gives true.
inline bool pressButton(const Event& e, std::initializer_list<FormButton> buttons) {
    if (e.kind != EventKind::Command || e.notify != Notify::Clicked) return false;
    for (const FormButton& b : buttons) {
        if (b.id == e.id) {
            if (b.press) b.press();
            return true;
        }
    }
    return false;
}

// The close box runs close (a form that asks first, or keeps what was typed); a click on one of
// buttons runs its press. true when e was either, and so has been handled.
inline bool formSkeleton(const Event& e, const std::function<void()>& close,
                         std::initializer_list<FormButton> buttons) {
    if (e.kind == EventKind::Close) {
        if (close) close();
        return true;
    }
    return pressButton(e, buttons);
}

// The same, with the close box ending the form with closeResult.
inline bool formSkeleton(Form& form, const Event& e, int closeResult,
                         std::initializer_list<FormButton> buttons) {
    if (e.kind == EventKind::Close) {
        form.end(closeResult);
        return true;
    }
    return pressButton(e, buttons);
}

}  // namespace plat

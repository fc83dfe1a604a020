// TForm1's analysis routines: thin wrappers that run the analysis core on the window's table and
// shared state and show its refusals in the workstation's message boxes.
#include "workstation/main_form.h"

#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/analysis/column_values.h"
#include "workstation/analysis/lsm.h"
#include "workstation/analysis/spline.h"

namespace an = vortane::analysis;
using vortane::MessageKind;

// Two refusals end in a box and false: a thrown Error is shown with its own text, a plain false
// from the core with noNumberMessage. The Language group is disabled before the work, and no path
// here enables it again.
bool TForm1::CM(int Combo) {
    setLanguageGroupEnabled(false);
    try {
        if (an::CM(Analysis, table(), Combo))
            return true;
    } catch (const vortane::Error& e) {
        vortane::showError(this, e.message());
        return false;
    }
    vortane::showMessage(this, MessageKind::Error, an::noNumberMessage());
    return false;
}

// The refusal becomes false once its box is closed, so the caller must test the result before
// using Analysis. Exceptions other than vortane::Error pass through.
bool TForm1::mnk(int m) {
    try {
        an::mnk(Analysis, m);
        return true;
    } catch (const vortane::Error& e) {
        vortane::showMessage(this, MessageKind::Error, e.message());
        return false;
    }
}

bool TForm1::spline() {
    try {
        an::spline(Analysis);
        return true;
    } catch (const vortane::Error& e) {
        vortane::showMessage(this, MessageKind::Error, e.message());
        return false;
    }
}

void TForm1::SetSystem3D() {
    an::SetSystem3D(Analysis);
}

// Nothing is caught here, unlike in mnk and spline: an exception from the core reaches the caller.
double TForm1::F3(std::size_t i, double u) const {
    return an::F3(Analysis, i, u);
}

double TForm1::F3p(std::size_t i, double u) const {
    return an::F3p(Analysis, i, u);
}

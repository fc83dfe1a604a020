// How the tests, the benchmarks and the screenshot tools reach a window's controls: by their
// design names (the Qt object names), never through members. A name that is missing, or that
// more than one control of the asked type carries, stops the caller with an exception that says
// which (a test reports it as its failure).
#pragma once

#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/about_box.h"

#include <QList>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vortane::testing {

namespace detail {

/// The object a holder stands for: a pointer, a smart pointer or the object itself.
template <class H> const QObject* holderObject(const H& holder) {
    if constexpr (std::is_pointer_v<H>)
        return holder;
    else if constexpr (requires { holder.get(); })
        return holder.get();
    else
        return &holder;
}

[[noreturn]] inline void fail(const char* what, const QObject* in, const char* name) {
    const QString where = in ? in->objectName() : QStringLiteral("(none)");
    throw std::logic_error(std::string(what) + " \"" + name + "\" in \"" + where.toStdString() +
                           "\"");
}

/// The main window a holder stands for; any other window is a mistake of the test, named.
template <class H> const workstation::TForm1* mainWindow(const H& holder) {
    const QObject* in = holderObject(holder);
    const auto* form = qobject_cast<const workstation::TForm1*>(in);
    if (!form)
        fail("not a main window:", in, "TForm1");
    return form;
}

} // namespace detail

/// The control of type W named name among the children (at any depth) of holder: a window, a
/// page, a pointer to one or a smart pointer holding one. Exactly one must be there.
template <class W, class H> W* control(const H& holder, const char* name) {
    const QObject* in = detail::holderObject(holder);
    if (!in)
        detail::fail("no window to look for", in, name);
    const QList<W*> found = in->template findChildren<W*>(QLatin1String(name));
    if (found.isEmpty())
        detail::fail("no control", in, name);
    if (found.size() > 1)
        detail::fail("more than one control", in, name);
    return found.first();
}

/// The control named name, or null when there is none (for controls made when first needed).
template <class W, class H> W* controlIfMade(const H& holder, const char* name) {
    const QObject* in = detail::holderObject(holder);
    const QList<W*> found = in->template findChildren<W*>(QLatin1String(name));
    if (found.size() > 1)
        detail::fail("more than one control", in, name);
    return found.isEmpty() ? nullptr : found.first();
}

/// The pages of a main window (or of a test's holder of pages), under their design names.
template <class H> workstation::DataBasePage* dataBasePage(const H& holder) {
    return control<workstation::DataBasePage>(holder, "TabSheet1");
}
template <class H> workstation::SchedulePage* schedulePage(const H& holder) {
    return control<workstation::SchedulePage>(holder, "TabSheet2");
}
template <class H> workstation::PhasePage* phasePage(const H& holder) {
    return control<workstation::PhasePage>(holder, "TabSheet3");
}
template <class H> workstation::PseudoPhasePage* pseudoPhasePage(const H& holder) {
    return control<workstation::PseudoPhasePage>(holder, "TabSheet4");
}
template <class H> workstation::FiveSchedulesPage* fiveSchedulesPage(const H& holder) {
    return control<workstation::FiveSchedulesPage>(holder, "TabSheet5");
}

/// The Options dialog of a main window (it has no owner, so it is no child of the window).
template <class H> workstation::TForm4* optionsDialog(const H& window) {
    return detail::mainWindow(window)->optionsDialog();
}
/// The About box of a main window (no child of it either).
template <class H> workstation::TAboutBox* aboutBox(const H& window) {
    return detail::mainWindow(window)->aboutBox();
}

} // namespace vortane::testing

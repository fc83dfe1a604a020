// A Qt plugin the install test loads into an installed program (QT_QPA_GENERIC_PLUGINS): once
// the program's main window is shown it writes what the window shows to the file named by
// VORTANE_PROBE_REPORT and closes the window, so the program ends as a user would end it.
// VORTANE_PROBE_CLICK names a button ("Window/Button") the probe clicks first, as a user would (the
// Options dialog's language buttons), reporting the window again after the click. Nothing of the
// program is changed for the test.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

namespace {

/// The file the dynamic loader took a library from, as the process maps it.
QString loadedLibrary(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.contains(name))
            return QString::fromLocal8Bit(line.mid(slash));
    }
    return {};
}

/// The button named "Window/Button": of that name in the program's window of that name, shown or
/// not (the pages and dialogs reuse their buttons' names).
QAbstractButton* button(const QString& path) {
    const QString window = path.section(u'/', 0, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == window)
            return w->findChild<QAbstractButton*>(path.section(u'/', 1));
    return nullptr;
}

/// What the workstation's language switch shows: whether its buttons can be used and which one
/// is chosen, and a caption that follows the language.
QString languageLines(const QString& prefix) {
    QString lines;
    QAbstractButton* english = button(QStringLiteral("Form4/RadioButton3"));
    QAbstractButton* russian = button(QStringLiteral("Form4/RadioButton4"));
    if (english && russian)
        lines += QStringLiteral("%1language=%2 %3\n")
                     .arg(prefix,
                          english->isEnabled() && russian->isEnabled() ? QStringLiteral("enabled")
                                                                       : QStringLiteral("greyed"),
                          russian->isChecked()   ? QStringLiteral("Rus")
                          : english->isChecked() ? QStringLiteral("Eng")
                                                 : QStringLiteral("none"));
    if (QAbstractButton* construct = button(QStringLiteral("Form1/consGraph")))
        lines += QStringLiteral("%1construct=%2\n").arg(prefix, construct->text());
    return lines;
}

class Probe : public QObject {
public:
    Probe() {
        connect(&timer_, &QTimer::timeout, this, &Probe::look);
        timer_.start(50);
    }

private:
    void look() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<QMainWindow*>(w);
            if (!window || !window->isVisible())
                continue;
            timer_.stop();
            QString report = QStringLiteral("title=%1\nobject=%2\n")
                                 .arg(window->windowTitle(), window->objectName());
            if (auto* grid = window->findChild<QAbstractItemView*>(QStringLiteral("StringGrid1")))
                report += QStringLiteral("table=%1x%2\n")
                              .arg(grid->model()->columnCount())
                              .arg(grid->model()->rowCount());
            report += QStringLiteral("VTNUM=%1\n").arg(loadedLibrary("libVTNUM"));
            report += languageLines(QString());
            const QString click = qEnvironmentVariable("VORTANE_PROBE_CLICK");
            if (!click.isEmpty()) {
                QAbstractButton* b = button(click);
                report +=
                    QStringLiteral("clicked=%1\n").arg(b && b->isEnabled() ? click : QString());
                if (b)
                    b->click();
                report += languageLines(QStringLiteral("after "));
            }
            QFile out(qEnvironmentVariable("VORTANE_PROBE_REPORT"));
            if (out.open(QIODevice::WriteOnly))
                out.write(report.toUtf8());
            window->close();
            return;
        }
    }
    QTimer timer_;
};

} // namespace

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("vortaneprobe"), Qt::CaseInsensitive) == 0 ? new Probe
                                                                                    : nullptr;
    }
};

#include "probe_plugin.moc"

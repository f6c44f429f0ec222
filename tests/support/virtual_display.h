#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/scratch_folder.h"
#include "ui/style.h"

namespace quorvex::test {

/// A program that runs beside the test, on that display or on none, and is ended with the test,
/// together with every process that it started and left in its process group.
class Process : public QProcess {
public:
    Process(const QString& program, const QStringList& arguments, const QString& display = {},
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~Process() override;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Waits for the end. -1 after a crash.
    int ExitCode();

private:
    qint64 group_ = 0;
};

/// An X server of 1280 x 800 whose screen can be read.
class VirtualDisplay {
public:
    VirtualDisplay();

    const QString& Name() const { return name_; }
    void Click(ui::Point point) const;
    /// The screen itself, not a copy: it changes as programs paint.
    const QImage& Screen() const { return screen_; }

private:
    ScratchFolder folder_;
    Process server_;
    QString name_;
    QFile dump_;
    QImage screen_;
};

}  // namespace quorvex::test

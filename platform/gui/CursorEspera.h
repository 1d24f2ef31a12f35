// The busy pointer over the whole application while a piece of work the window waits for runs.
#pragma once

#include <QApplication>

// Shows the wait pointer from its making to its end, whatever happens in between; nothing in a
// program without windows.
class CursorEspera {
public:
    CursorEspera()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            activo_ = true;
        }
    }
    ~CursorEspera()
    {
        if (activo_) QApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

private:
    bool activo_ = false;
};

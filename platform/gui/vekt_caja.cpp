// vekt_caja: shows one message box for a program without windows of its own.
// Arguments: style (buttons + icon + default button), title, text. The exit status is the
// pressed button (1 OK ... 7 No); 0 when the box could not be shown.
#include "MsgBox.h"
#include "QtMsgBox.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) return 0;
    QApplication app(argc, argv);
    msgbox::installQtPresenter();
    return msgbox::show(argv[3], std::atoi(argv[1]), argv[2]);
}

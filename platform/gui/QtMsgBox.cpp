// The Qt presenter of msgbox::show: icon, buttons, default button and title as asked.
#include "QtMsgBox.h"

#include "MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace msgbox {

namespace {
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case OkCancel: return {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}};
    case AbortRetryIgnore: return {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
    case YesNoCancel: return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
    case YesNo: return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
    case RetryCancel: return {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}};
    default: return {{QMessageBox::Ok, OK}};
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0xF0) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int present(const std::string &text, int style, const std::string &title)
{
    QMessageBox box(iconOf(style), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto specs = buttonsOf(style);
    for (const auto &s : specs) box.addButton(s.button);
    int which = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
    if (which < static_cast<int>(specs.size())) box.setDefaultButton(specs[static_cast<size_t>(which)].button);
    // Esc answers Cancel or No where the box has one, otherwise the only button.
    box.exec();
    auto pressed = box.standardButton(box.clickedButton());
    for (const auto &s : specs)
        if (s.button == pressed) return s.answer;
    for (const auto &s : specs)
        if (s.answer == Cancel || s.answer == No) return s.answer;
    return specs.front().answer;
}
} // namespace

void installQtPresenter() { setPresenter(present); }

} // namespace msgbox

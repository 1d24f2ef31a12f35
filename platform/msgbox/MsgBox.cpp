// The suite's one message-box function: a presenter shows it, a test script answers it.
#include "MsgBox.h"

#include <cstdio>
#include <iostream>

namespace msgbox {

namespace {
Presenter &presenter()
{
    static Presenter p;
    return p;
}
Script *&activeScript()
{
    static Script *s = nullptr;
    return s;
}
} // namespace

void setPresenter(Presenter p) { presenter() = std::move(p); }

int defaultAnswer(int style)
{
    int which = (style & DefaultButton3) ? 3 : (style & DefaultButton2) ? 2 : 1;
    static const int answers[6][3] = {
        {OK, OK, OK}, {OK, Cancel, Cancel}, {Abort, Retry, Ignore},
        {Yes, No, Cancel}, {Yes, No, No}, {Retry, Cancel, Cancel},
    };
    int buttons = style & 0x0F;
    if (buttons > 5) buttons = 0;
    return answers[buttons][which - 1];
}

Script::Script() : previous_(activeScript()) { activeScript() = this; }
Script::~Script() { activeScript() = previous_; }

int show(const std::string &text, int style, const std::string &title)
{
    if (Script *s = activeScript()) {
        Shown box{text, style, title, 0};
        if (s->onShow_) s->onShow_(box);
        box.answer = s->answers_.empty() ? defaultAnswer(style) : s->answers_.front();
        if (!s->answers_.empty()) s->answers_.pop_front();
        s->shown_.push_back(box);
        return box.answer;
    }
    if (presenter()) return presenter()(text, style, title);
    // No window system: the box goes to standard error and takes its default button.
    std::cerr << title << "\n----\n" << text << "\n\n";
    std::cerr.flush();
    return defaultAnswer(style);
}

} // namespace msgbox

// The one message-box function of the suite, with a script of answers for tests.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace msgbox {

// Buttons and icons, numbered as the programs' callers expect.
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

// Pressed buttons.
enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Shows a box and returns the pressed button. `style` is buttons + icon + default button.
int show(const std::string &text, int style = OkOnly, const std::string &title = {});

struct Shown {
    std::string text;
    int style = 0;
    std::string title;
    int answer = 0;
    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
};

// What actually puts a box on screen. Without one, boxes go to standard error and
// are answered with their default button. The desktop program installs a Qt presenter.
using Presenter = std::function<int(const std::string &text, int style, const std::string &title)>;
void setPresenter(Presenter p);

// For a program without windows of its own: its boxes are shown by the helper program
// `helper` (vekt_caja) on the desktop's display, when there is one, and go to standard error
// otherwise (no display, the offscreen platform, or a helper that could not show the box).
void installHelperPresenter(const std::string &helper);
// The same with the helper `helperName` found in the folder of the running program.
void installHelperBesideProgram(const std::string &helperName);

// The box of an error that nothing handled, which ends `program`: the error's number and text.
void showUnhandledError(const std::string &program, int number, const std::string &text);

// The default button of a style (what Enter would press).
int defaultAnswer(int style);

// While a Script is alive every box is recorded and answered from its queue instead of
// being shown; an empty queue answers with the box's default button.
class Script {
public:
    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    Script &answer(int a) { answers_.push_back(a); return *this; }
    // Called when a box is shown, before it is answered (to act while a box is "open").
    void onShow(std::function<void(const Shown &)> f) { onShow_ = std::move(f); }
    const std::vector<Shown> &shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    friend int show(const std::string &, int, const std::string &);
    std::deque<int> answers_;
    std::vector<Shown> shown_;
    std::function<void(const Shown &)> onShow_;
    Script *previous_ = nullptr;
};

} // namespace msgbox

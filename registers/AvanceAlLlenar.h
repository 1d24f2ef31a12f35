// A text box that moves the focus on once a typed key has filled it.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

// A key typed into the box that goes in (its filter let it through) and leaves the box holding
// more than `largo` characters runs `avanza`, which moves the focus on, once the key is in: the
// user who fills the box's last place goes on to the next field without Enter. Backspace, the
// editing keys and a key the box refused move nothing.
class AvanceAlLlenar : public QObject {
public:
    // Installs the rule on `caja`; the object belongs to the box.
    static AvanceAlLlenar *instala(QLineEdit *caja, int largo, std::function<void()> avanza);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AvanceAlLlenar(QLineEdit *caja, int largo, std::function<void()> avanza);
    void editado();

    QLineEdit *caja_;
    int largo_;
    std::function<void()> avanza_;
    bool tecleado_ = false;   // the key being handled is a character typed by the user
};

// What the contract and rentas editor windows share: how they close.
#pragma once

#include <QDialog>

#include <functional>

// A modal editor window with a title bar and no close button of its own. Closing it asks
// Form_Unload once; a close it allowed goes through. No key closes it (Esc does nothing): only
// its buttons do. It stops being the participant dialogs' editor when it is destroyed.
class VentanaEditor : public QDialog {
    Q_OBJECT
public:
    explicit VentanaEditor(QWidget *parent);
    ~VentanaEditor() override;

    // Whether the window may close now.
    virtual bool Form_Unload() = 0;

protected:
    // "¿Desea guardar la información?": Yes runs `grabar` and closes when it says so, No closes,
    // Cancel keeps the window open.
    static bool Pregunta_Guardar(const std::function<bool()> &grabar);

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool cerrando_ = false;
};

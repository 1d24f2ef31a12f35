// The page-range dialog: tells the page count of the report, warns about large previews and
// previews range after range until "&Cancelar".
//
// Use (the query screens' "Preliminar"): `frmImpxPag::Abre(Lee_NroHojas("Prueba.txt"), "Prueba.txt");`
// It sets PB_Rango_Paginas while it is open and clears it when it closes.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmImpxPag : public QDialog {
    Q_OBJECT
public:
    explicit frmImpxPag(QWidget *parent = nullptr);

    // Caption, total and file as the opener sets them, then shown modally; `prepara` runs on the
    // dialog just before it shows.
    static void Abre(std::int16_t paginas, const std::string &archivo, QWidget *parent = nullptr,
                     const std::function<void(frmImpxPag &)> &prepara = {});
    void Prepara(std::int16_t paginas, const std::string &archivo);

    std::string sTag;   // the report file name

    void Form_Load();
    void cmdAccion_Click(int indice);

signals:
    // A preview asked for with "&Preliminar" has closed (or could not open).
    void Vista_Cerrada();

protected:
    void reject() override;

private:
    bool Valida_Rango();

    QPlainTextEdit *Text1 = nullptr;
    QLineEdit *txtTotPaginas = nullptr;
    QLineEdit *txtPagDesde = nullptr;
    QLineEdit *txtPagHasta = nullptr;
    QPushButton *cmdAccion[2] = {nullptr, nullptr};
};

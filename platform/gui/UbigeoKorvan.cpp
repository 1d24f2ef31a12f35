// The geographic-code control: three linked lists read from the location catalogue.
#include "UbigeoKorvan.h"

#include "Database.h"
#include "Recordset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <set>

// Lee_Catalogo runs last, once all three lists exist and are connected, because it fills the
// department list and, through it, the two below.
UbigeoKorvan::UbigeoKorvan(db::Database &base, QWidget *parent) : QWidget(parent), base_(base)
{
    auto *rejilla = new QGridLayout(this);
    // Each list's label is its buddy, so the access key of "Departamento:" and the others moves
    // the focus to that list.
    auto lista = [this, rejilla](const char *nombre, const char *titulo, int fila) {
        auto *etiqueta = new QLabel(QString::fromUtf8(titulo), this);
        auto *c = new QComboBox(this);
        c->setObjectName(nombre);
        etiqueta->setBuddy(c);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(c, fila, 1);
        return c;
    };
    cboDepartamento = lista("cboDepartamento", "Departamento:", 0);
    cboProvincia = lista("cboProvincia", "Provincia:", 1);
    cboDistrito = lista("cboDistrito", "Distrito:", 2);
    rejilla->setColumnStretch(1, 1);
    // The empty fourth row takes the spare height, so the three lists stay together at the top.
    rejilla->setRowStretch(3, 1);

    // A department change refills the provinces, which refills the districts; each refill blocks
    // its own list's signal, so one choice runs each refill once.
    connect(cboDepartamento, &QComboBox::currentIndexChanged, this, [this] { Llena_Provincias(); });
    connect(cboProvincia, &QComboBox::currentIndexChanged, this, [this] { Llena_Distritos(); });
    Lee_Catalogo();
}

void UbigeoKorvan::setSelamazonia(const QString &valor)
{
    selamazonia_ = valor;
    // The code is taken before the reread clears the lists, then restored as far as the new
    // catalogue offers it: if district 150101 drops out, the province's four characters stay
    // chosen.
    const QString codigo = codigoubigeo();
    Lee_Catalogo();
    setCodigoubigeo(codigo);
}

void UbigeoKorvan::setSelfrontera(const QString &valor)
{
    selfrontera_ = valor;
    const QString codigo = codigoubigeo();
    Lee_Catalogo();
    setCodigoubigeo(codigo);
}

void UbigeoKorvan::Lee_Catalogo()
{
    // Only "T" counts as yes, ignoring case and surrounding blanks; " t " is yes, "S" is no.
    const bool amazonia = selamazonia_.trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
    const bool frontera = selfrontera_.trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
    // Bound 1 lets flagged rows through; 0 keeps only rows whose flag is 0 or null. Ordering by
    // name and then by code keeps one department's rows together even if two share a name.
    db::Recordset rs = base_.openRecordset(
        "SELECT codigo, departamento, provincia, distrito FROM Ubigeo"
        " WHERE length(codigo) = 6 AND (? OR ifnull(amazonia, 0) = 0) AND (? OR ifnull(frontera, 0) = 0)"
        " ORDER BY departamento, substr(codigo, 1, 2), provincia, substr(codigo, 1, 4), distrito, codigo",
        db::RecordsetType::Snapshot, {amazonia ? 1 : 0, frontera ? 1 : 0});
    catalogo_.clear();
    for (; !rs.eof(); rs.moveNext()) {
        auto texto = [&rs](int i) { return QString::fromStdString(rs.field(i).toString()).trimmed(); };
        catalogo_.push_back({texto(0), texto(1), texto(2), texto(3)});
    }
    Llena_Departamentos();
}

void UbigeoKorvan::Llena_Departamentos()
{
    {
        // The blocker's scope ends before Llena_Provincias is called, so the provinces are filled
        // once and not once per added item.
        const QSignalBlocker sin_cambio(cboDepartamento);
        cboDepartamento->clear();
        std::set<QString> vistos;
        for (const Lugar &l : catalogo_) {
            const QString codigo = l.codigo.left(2);
            // The set keeps the first row of each two-character prefix, so a department appears
            // once, named by that row.
            if (vistos.insert(codigo).second) cboDepartamento->addItem(l.departamento, codigo);
        }
        cboDepartamento->setCurrentIndex(-1);
    }
    Llena_Provincias();
}

void UbigeoKorvan::Llena_Provincias()
{
    {
        const QSignalBlocker sin_cambio(cboProvincia);
        cboProvincia->clear();
        const QString departamento = cboDepartamento->currentData().toString();
        std::set<QString> vistos;
        for (const Lugar &l : catalogo_) {
            // With no department chosen the list stays empty.
            if (departamento.isEmpty() || !l.codigo.startsWith(departamento)) continue;
            const QString codigo = l.codigo.left(4);
            if (vistos.insert(codigo).second) cboProvincia->addItem(l.provincia, codigo);
        }
        cboProvincia->setCurrentIndex(-1);
    }
    Llena_Distritos();
}

void UbigeoKorvan::Llena_Distritos()
{
    const QSignalBlocker sin_cambio(cboDistrito);
    cboDistrito->clear();
    const QString provincia = cboProvincia->currentData().toString();
    for (const Lugar &l : catalogo_)
        if (!provincia.isEmpty() && l.codigo.startsWith(provincia)) cboDistrito->addItem(l.distrito, l.codigo);
    cboDistrito->setCurrentIndex(-1);
}

QString UbigeoKorvan::codigoubigeo() const
{
    // The most specific chosen list wins: department 15 and province 1501 with no district yields
    // "1501".
    for (const QComboBox *lista : {cboDistrito, cboProvincia, cboDepartamento})
        if (lista->currentIndex() >= 0) return lista->currentData().toString();
    return {};
}

void UbigeoKorvan::setCodigoubigeo(const QString &codigo)
{
    const QString c = codigo.trimmed();
    auto elige = [](QComboBox *lista, const QString &valor) {
        lista->setCurrentIndex(valor.isEmpty() ? -1 : lista->findData(valor));
    };
    // Choosing the department fires its unblocked signal, which fills the provinces before they
    // are searched for the code.
    elige(cboDepartamento, c.length() >= 2 ? c.left(2) : QString());
    // A code of fewer than four characters, or one the catalogue lacks, stops at the level it
    // reaches.
    if (cboDepartamento->currentIndex() < 0) return;
    elige(cboProvincia, c.length() >= 4 ? c.left(4) : QString());
    if (cboProvincia->currentIndex() < 0) return;
    elige(cboDistrito, c.length() == 6 ? c : QString());
}

QString UbigeoKorvan::descripcionubigeo() const
{
    if (cboDistrito->currentIndex() < 0) return {};
    return cboDepartamento->currentText() + " - " + cboProvincia->currentText() + " - " + cboDistrito->currentText();
}

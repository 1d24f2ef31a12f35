// The geographic-code control: department, province and district over the host's location catalogue.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
namespace db {
class Database;
}

// Three linked lists over table Ubigeo (one row per district, its code of six characters: two
// for the department, two for the province, two for the district). The control starts from a
// code (codigoubigeo) and yields one: the district's six characters once a district is chosen,
// the department's two or the province's four while the choice stops short of a district, and
// an empty text with nothing chosen. The switches selamazonia and selfrontera ("T" yes, any
// other text no) say whether districts of the Amazon region and of the border zone are offered.
class UbigeoKorvan : public QWidget {
    Q_OBJECT
public:
    // The catalogue is read from `base` whenever a switch changes. Throws db::DbError when the
    // catalogue cannot be read.
    explicit UbigeoKorvan(db::Database &base, QWidget *parent = nullptr);

    QString selamazonia() const { return selamazonia_; }
    QString selfrontera() const { return selfrontera_; }
    void setSelamazonia(const QString &valor);
    void setSelfrontera(const QString &valor);

    QString codigoubigeo() const;
    // Chooses the department, province and district of `codigo` as far as the catalogue offers
    // them; an empty or unknown code leaves nothing chosen.
    void setCodigoubigeo(const QString &codigo);
    // "DEPARTAMENTO - PROVINCIA - DISTRITO" of the chosen district; empty without one.
    QString descripcionubigeo() const;

    QComboBox *cboDepartamento = nullptr;
    QComboBox *cboProvincia = nullptr;
    QComboBox *cboDistrito = nullptr;

private:
    struct Lugar {
        QString codigo, departamento, provincia, distrito;
    };
    void Lee_Catalogo();
    void Llena_Departamentos();
    void Llena_Provincias();
    void Llena_Distritos();

    db::Database &base_;
    QString selamazonia_, selfrontera_;
    std::vector<Lugar> catalogo_;
};

// Reading a report file into page images or onto the printer.
#include "Interprete.h"

#include "Ansi.h"
#include "ArchivoReporte.h"
#include "Impresora.h"
#include "Superficie.h"

#include <QString>

namespace reportes {

// A preview uses "Courier" only for 10 points and "Courier New" for any other size.
const char *Fuente_Previa(int puntos) { return puntos == 10 ? "Courier" : "Courier New"; }

void Dibuja_Registro(Superficie &s, const RegistroPRN &r, const char *fuente)
{
    const QString nombre = QString::fromLatin1(fuente);
    // Only pPos, pPosVerti and pCuadro draw anything; every other key leaves the surface
    // untouched.
    switch (r.clave) {
    case Clave::PPos: s.Texto(r.x, r.y, QString::fromStdString(r.texto), nombre, r.tamano, r.negrita); break;
    case Clave::PPosVerti: {
        const QString texto = QString::fromStdString(r.texto);
        // Vertical text goes down one UTF-16 unit every Paso_Vertical twips. For example, "AB" at
        // y 1000 draws "A" at 1000 and "B" at 1190.
        for (qsizetype i = 0; i < texto.size(); ++i)
            s.Texto(r.x, r.y + static_cast<int>(i) * Paso_Vertical, texto.mid(i, 1), nombre, r.tamano, r.negrita);
        break;
    }
    // The rectangle is drawn as four lines: the left and right edges at x and x2, then the top and
    // bottom edges at y and y2.
    case Clave::PCuadro:
        s.Linea(r.x, r.y, r.x, r.y2);
        s.Linea(r.x2, r.y, r.x2, r.y2);
        s.Linea(r.x, r.y, r.x2, r.y);
        s.Linea(r.x, r.y2, r.x2, r.y2);
        break;
    default: break;
    }
}

Previa Interpreta_Previa(const std::string &ruta, const RangoPaginas &rango)
{
    LectorLineas lector(ruta);
    return Interpreta_Previa(lector, rango);
}

Previa Interpreta_Previa(LectorLineas &lector, const RangoPaginas &rango)
{
    Previa p;
    std::string linea;
    int iNroHoja = 0;   // file page (0-based) of the newest page image
    while (lector.Siguiente(linea)) {
        RegistroPRN r = Lee_Registro(linea);
        switch (r.clave) {
        case Clave::NHojas: iNroHoja = 0; continue;
        case Clave::Color: p.color = r.color; continue;
        case Clave::PPos:
        case Clave::PPosVerti:
        case Clave::PCuadro: break;
        default: continue;   // font, orientation, page breaks and unknown keywords
        }
        const int pagina = r.pagina;
        // A negative page makes the whole file be given up, not just that record.
        if (pagina < 0) throw FormatoInvalido("Página negativa");
        size_t destino;
        // Without a range, each record goes to the image of its own page number. A first record on
        // page 2 creates images 0 to 2, leaving 0 and 1 empty.
        if (!rango.activo) {
            if (pagina > 0 && pagina > iNroHoja) iNroHoja = pagina;
            if (static_cast<size_t>(pagina) >= p.imagenes.size()) p.imagenes.resize(static_cast<size_t>(pagina) + 1);
            destino = static_cast<size_t>(pagina);
        } else {
            if (!rango.contiene(pagina)) continue;
            // The kept pages fill the page images 0, 1, 2 ... in their order.
            if (pagina > iNroHoja) {
                // Image 0 already exists, so a range that starts after page 1 reuses it for the
                // first kept page. For a range 3 to 4, page 2 goes to image 0 and page 3 to a new
                // image 1. A record whose page is lower than iNroHoja joins the newest image.
                if (rango.desde <= 1 || iNroHoja > 0) p.imagenes.emplace_back();
                iNroHoja = pagina;
            }
            destino = p.imagenes.size() - 1;
        }
        p.imagenes[destino].push_back(std::move(r));
    }
    return p;
}

std::vector<RegistroPRN> Lee_Impresion(const std::string &ruta)
{
    LectorLineas lector(ruta);
    return Lee_Impresion(lector);
}

std::vector<RegistroPRN> Lee_Impresion(LectorLineas &lector)
{
    std::vector<RegistroPRN> registros;
    std::string linea;
    while (lector.Siguiente(linea)) {
        RegistroPRN r = Lee_Registro(linea);
        // The print keeps only the records it acts on: drawing records, orientation and page
        // breaks.
        if (r.clave != Clave::Otra && r.clave != Clave::Font && r.clave != Clave::NHojas && r.clave != Clave::Color)
            registros.push_back(std::move(r));
    }
    return registros;
}

bool Interpreta_Impresion(const std::vector<RegistroPRN> &registros, const RangoPaginas &rango, Impresora &impresora,
                          SeguimientoImpresion *seguimiento)
{
    // These guards restore portrait on every exit, and they cancel the printer if an exception
    // leaves the loop before `terminado` is set.
    struct Vertical {
        Impresora &i;
        ~Vertical() { i.Fija_Horizontal(false); }
    } vertical{impresora};
    struct Cancela_Si_Falla {
        Impresora &i;
        bool terminado = false;
        ~Cancela_Si_Falla() { if (!terminado) i.Cancela(); }
    } cancela{impresora};

    // The progress is told every so many records: often enough for the window, seldom enough to cost nothing.
    constexpr std::size_t Cada = 256;
    int ultimaPagina = 0;
    for (std::size_t i = 0; i < registros.size(); ++i) {
        // Progress is checked at records 0, 256, 512 and so on. Setting `terminado` after a cancel
        // stops the guard from cancelling a second time.
        if (seguimiento && i % Cada == 0 && !seguimiento->Dibujando(i, registros.size())) {
            impresora.Cancela();
            cancela.terminado = true;
            return false;
        }
        const RegistroPRN &r = registros[i];
        switch (r.clave) {
        case Clave::Orientacion:
            if (r.valor == "H") impresora.Fija_Horizontal(true);
            break;
        case Clave::NuevaHoja:
            // A new sheet starts only when the page of the last drawing record is inside the
            // range, so breaks after skipped pages are dropped.
            if (rango.contiene(ultimaPagina)) impresora.Nueva_Hoja();
            break;
        default:
            ultimaPagina = r.pagina;
            if (rango.contiene(r.pagina)) Dibuja_Registro(impresora, r, Fuente_Impresion);
            break;
        }
    }
    cancela.terminado = true;
    if (!seguimiento) return impresora.Termina();
    // A final report of all records drawn gives the user one last chance to cancel before the job
    // reaches the queue.
    if (!seguimiento->Dibujando(registros.size(), registros.size())) {
        impresora.Cancela();
        return false;
    }
    seguimiento->Entregando(impresora.Nombre());
    // Termina polls Esperando while the queue is asked, and stops when it returns false.
    return impresora.Termina([seguimiento] { return seguimiento->Esperando(); });
}

} // namespace reportes

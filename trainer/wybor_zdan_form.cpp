/*
 * Drives the window for choosing an exercise: a left list of sections and a right list of the
 * exercises (packages) in the selected section, both painted row by row on paint boxes and
 * scrolled through TPrzewijanaLista objects. tryb_wyboru picks the view: 1 is plain choice, 2 adds
 * exercise results, and 3 shows group results with the package list hidden. otworz_widok rebuilds
 * dzialy_ and selects the first section, Wybierz_dzial rebuilds paczki_ from the statistics table,
 * Wybierz_paczke records the highlighted exercise, and B_OKClick starts it. Shape2, Shape3 and
 * shp_focus mark the selected rows and the list with keyboard focus (1 sections, 2 packages, kept
 * in shp_focus.Tag), and uloz_zaznaczenia repositions them after selection or scrolling. Most
 * handlers run inside krok, so a thrown std::exception becomes a message instead of leaving the
 * handler.
 */
#include "trainer/wybor_zdan_form.h"

#include <QFontMetrics>
#include <algorithm>
#include <exception>

#include "core/exercises.h"
#include "core/repetitions.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/statistics.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/int_math.h"
#include "platform/os/message.h"
#include "platform/os/paths.h"
#include "platform/ui/bmp.h"
#include "shared/form29.h"
#include "shared/forms.h"
#include "trainer/windows.h"
#include "trainer/wybor_zdan_geometry.h"

namespace {

// Row height in pixels; a y coordinate maps to a 1-based visible row as y / WIERSZ + 1, so with a
// height of 20, y = 45 falls in row 3.
constexpr int WIERSZ = look::wybor_wiersz;
constexpr int WIERSZY = TPrzewijanaLista::WIERSZY;
// The painting loops and the scroll list must agree on how many rows fit in a box.
static_assert(WIERSZY == look::wybor_wierszy);

QImage obrazek(const std::string& plik) {
    return obrazek_z_kluczem(plik);
}

// The image stays hidden; it only holds a picture that the paint handlers draw with Picture().
void obrazek_w(ui::Image& holder, const std::string& plik) {
    holder.SetPicture(obrazek(plik));
    holder.SetVisible(false);
}

// One frame of a two-frame arrow strip.
QImage klatka_strzalki(const std::string& plik, int klatka) {
    // The strip holds two frames side by side, so each frame is half the width: a 40 px strip
    // gives frame 0 at x 0 and frame 1 at x 20, both 20 px wide. A missing file yields an empty
    // image.
    const QImage pasek = obrazek(plik);
    if (pasek.isNull()) return {};
    const int w = pasek.width() / 2;
    return pasek.copy(klatka * w, 0, w, pasek.height());
}

// Holding an arrow repeats its click after 250 ms, then every 60 ms; hovering swaps in the bright
// frame, which the lambdas keep by value.
void strzalka(TFCSImage1& s, const look::Rect& r, const std::string& plik) {
    umiesc(s, r);
    s.InitRepeatpause = 250;
    s.Repeatpause = 60;
    const QImage zwykla = klatka_strzalki(plik, 0);
    const QImage jasna = klatka_strzalki(plik, 1);
    s.SetPicture(zwykla);
    s.OnMouseEnter = [&s, jasna] { s.SetPicture(jasna); };
    s.OnMouseLeave = [&s, zwykla] { s.SetPicture(zwykla); };
    ui::hand_cursor(&s);
}

void zakladka(ui::Image& z, const look::Rect& r, const std::string& plik,
              std::function<void()> klik) {
    umiesc(z, r);
    z.SetPicture(obrazek(plik));
    z.OnClick = std::move(klik);
    ui::hand_cursor(&z);
}

// tab_cw_info is 1-based, so the span starts at element 1; its length is clamped to
// 0..max_cw_info, and a negative count gives an empty span.
std::span<const TCwInfo> wiersze_statystyk() {
    return {&tab_cw_info[1], static_cast<size_t>(std::clamp(ile_cw_info, 0, max_cw_info))};
}

// Runs a step of the window; a run-time error of the data routines is shown
// and ends the step.
template <class F> void krok(F&& f) {
    // Only exceptions derived from std::exception are caught; anything else leaves krok.
    try {
        f();
    } catch (const std::exception& e) {
        os::show_message(e.what());
    }
}

} // namespace

// Builds all controls, then opens the plain choice view; that first btn_cwiczClick runs outside
// krok, so an exception from it leaves the constructor.
TWyborZdanForm::TWyborZdanForm()
    : ui::Window(look::okno_wyboru.w, look::okno_wyboru.h), img_tlo(this), btn_wyniki(this),
      btnWyniki_powtorek(this), k_wynik_powt_2(this), Shape1(this), btn_cwicz(this),
      pb_dzialy2(this), pb_paczki(this), Shape2(this), Shape3(this), shp_focus(this),
      L_btn_up(this), L_btn_dn(this), btn_up(this), btn_dn(this), L_Stat(this), lbl_info(this),
      k_usun(this), B_OK(this, Pasek::nauka), B_Zamknij(this, Pasek::anuluj2), poz_1(this),
      poz_2(this), poz_3(this), rob_yes(this), rob_no(this), cw_slowka(this), cw_zdania(this),
      cw_usera(this), img_progress(this), img_progress_back(this) {
    SetCaption(tytul_edycji);
    umiesc(img_tlo, {0, 0, look::okno_wyboru.w, look::okno_wyboru.h});
    tlo("gfx_s\\wybor_cw_a.bmp");

    zakladka(btn_wyniki, look::wybor_btn_wyniki, "gfx_s\\wybor_zakl_wyniki.bmp",
             [this] { krok([this] { btn_wynikiClick(); }); });
    zakladka(btnWyniki_powtorek, look::wybor_btnWyniki_powtorek, "gfx_s\\wybor_zakl_powt.bmp",
             [this] { krok([this] { btnWyniki_powtorekClick(); }); });
    zakladka(k_wynik_powt_2, look::wybor_k_wynik_powt_2, "gfx_s\\wybor_zakl_umiesz.bmp",
             [this] { krok([this] { k_wynik_powt_2Click(); }); });
    // Opaque orange frame drawn around the active tab.
    Shape1.SetPen(0xFF000000u | look::pomarancz, 2);
    btn_cwicz.SetVisible(false);
    btn_cwicz.OnClick = [this] { krok([this] { btn_cwiczClick(); }); };

    umiesc(pb_dzialy2, look::wybor_pb_dzialy2);
    umiesc(pb_paczki, look::wybor_pb_paczki);
    pb_dzialy2.OnPaint = [this](ui::Canvas& c) { maluj_dzialy(c); };
    pb_paczki.OnPaint = [this](ui::Canvas& c) { maluj_paczki(c); };
    // The click's y gives the 1-based visible row, which Wybierz_dzial checks through the scroll
    // list.
    pb_dzialy2.OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int y) {
        krok([this, y] { Wybierz_dzial(y / WIERSZ + 1); });
    };
    pb_paczki.OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int y) {
        krok([this, y] { Wybierz_paczke(y / WIERSZ + 1); });
    };
    // A double click on a package starts it just like the OK button.
    pb_paczki.OnDblClick = [this] { krok([this] { B_OKClick(); }); };
    // Tracking delivers move events with no button held, so kursor can switch the cursor over
    // entries.
    pb_dzialy2.setMouseTracking(true);
    pb_paczki.setMouseTracking(true);
    pb_dzialy2.OnMouseMove = [this](Qt::KeyboardModifiers, int, int y) {
        kursor(pb_dzialy2, lista_dzialow_, y);
    };
    pb_paczki.OnMouseMove = [this](Qt::KeyboardModifiers, int, int y) {
        kursor(pb_paczki, lista_paczek_, y);
    };

    // Alpha 0x46 (70 of 255) makes the selection highlight translucent over the painted rows.
    const QRgb zaznaczenie = (0x46u << 24) | look::morski_jasny;
    for (TShape* s : {&Shape2, &Shape3}) {
        s->SetPen(0, 0);
        s->SetBrush(zaznaczenie);
        s->SetVisible(false);
    }
    shp_focus.SetPen(0xFF000000u | look::pomarancz, 1);
    shp_focus.SetVisible(false);
    // Tag 1 puts keyboard focus on the sections list.
    shp_focus.Tag = 1;

    strzalka(L_btn_up, look::wybor_L_btn_up, "but_s\\op_gora.bmp");
    strzalka(L_btn_dn, look::wybor_L_btn_dn, "but_s\\op_dol.bmp");
    strzalka(btn_up, look::wybor_btn_up, "but_s\\op_gora.bmp");
    strzalka(btn_dn, look::wybor_btn_dn, "but_s\\op_dol.bmp");
    L_btn_up.OnClick = [this] { L_btn_upClick(); };
    L_btn_dn.OnClick = [this] { L_btn_dnClick(); };
    btn_up.OnClick = [this] { btn_upClick(); };
    btn_dn.OnClick = [this] { btn_dnClick(); };

    umiesc(L_Stat, look::wybor_L_Stat);
    L_Stat.SetFont(czcionka_arial(13, true, 0xC0202A));
    L_Stat.SetTransparent(true);
    umiesc(lbl_info, look::wybor_lbl_info);
    lbl_info.SetFont(czcionka_arial(12));

    umiesc(k_usun, look::wybor_k_usun);
    k_usun.SetPicture(obrazek("gfx_s\\wybor_k_usun.bmp"));
    k_usun.SetHint(os::pl("Wykasuj cwiczenie."));
    k_usun.OnClick = [this] { krok([this] { k_usunClick(); }); };
    ui::hand_cursor(&k_usun);
    k_usun.SetVisible(false);

    ustaw_przycisk(B_OK, look::wybor_B_OK, [this] { krok([this] { B_OKClick(); }); });
    ustaw_przycisk(B_Zamknij, look::wybor_B_Zamknij, [this] { B_ZamknijClick(); });
    B_OK.SetVisible(false);
    // Enter triggers B_OK and Escape triggers B_Zamknij.
    SetDefaultButton(&B_OK);
    SetCancelButton(&B_Zamknij);

    obrazek_w(poz_1, "gfx_s\\wybor_poz_1.bmp");
    obrazek_w(poz_2, "gfx_s\\wybor_poz_2.bmp");
    obrazek_w(poz_3, "gfx_s\\wybor_poz_3.bmp");
    obrazek_w(rob_yes, "gfx_s\\wybor_rob_yes.bmp");
    obrazek_w(rob_no, "gfx_s\\wybor_rob_no.bmp");
    obrazek_w(cw_slowka, "gfx_s\\wybor_cw_slowka.bmp");
    obrazek_w(cw_zdania, "gfx_s\\wybor_cw_zdania.bmp");
    obrazek_w(cw_usera, "gfx_s\\wybor_cw_usera.bmp");
    obrazek_w(img_progress, "gfx_s\\wybor_progress.bmp");
    obrazek_w(img_progress_back, "gfx_s\\wybor_progress_back.bmp");

    // Starts in view 1 and fills both lists for it.
    tryb_wyboru = 1;
    btn_cwiczClick();
}

void TWyborZdanForm::tlo(const char* plik) {
    // Reloading is skipped when the same background is already shown; OnClose clears the name so
    // the next opening loads it again.
    if (plik_tla_ == plik) return;
    plik_tla_ = plik;
    img_tlo.SetPicture(tlo_okna(plik, look::okno_wyboru));
}

void TWyborZdanForm::pokaz_widok(bool modalnie) {
    // The view is saved first because btn_cwiczClick below resets tryb_wyboru to 1; the saved
    // value lets view 2 be restored afterwards.
    const int widok = tryb_wyboru;
    // A modeless window appears before the data is read, while a modal one appears only after a
    // successful read, since show_modal blocks.
    if (!modalnie) show_modeless();
    SetHelpPage(widok == 1 ? "h_10_slow.html" : "h_12_wynik.html");
    L_Stat.SetCaption("");
    lbl_info.SetCaption("");
    tlo("gfx_s\\wybor_cw_a.bmp");
    bool gotowe = false;
    krok([this, widok, &gotowe] {
        czytaj_statystyki();
        // With no statistics rows the step ends here and a modal window is not shown at all.
        if (ile_cw_info < 1) {
            core::show_info(os::pl("Brak informacji o cwiczeniach!"));
            return;
        }
        btn_cwiczClick();
        if (widok == 2) btn_wynikiClick();
        gotowe = true;
    });
    if (modalnie && gotowe) show_modal();
}

// ---- Views

void TWyborZdanForm::zbuduj_dzialy(Widok w) {
    // grupy is 1-based; the clamp keeps the span within 0..MAX_GRUP entries.
    const std::span<const TGrupa> tabela(&grupy[1],
                                         static_cast<size_t>(std::clamp(ile_grup, 0, MAX_GRUP)));
    if (w == Widok::cwiczenia) {
        dzialy_ = dzialy_cwiczen(tabela, wiersze_statystyk());
    } else {
        // Group views are computed from baza and tab_powtorek with one setting line, and also
        // return a summary text for L_Stat.
        TDzialyGrup g =
            dzialy_grup(w == Widok::grupy_w_powtorce ? TWidokGrup::w_powtorce : TWidokGrup::umiesz,
                        tabela, baza, tab_powtorek, ustawienia.linia[U_UMIESZ]);
        dzialy_ = std::move(g.dzialy);
        L_Stat.SetCaption(g.L_Stat);
    }
    // A new section list empties the package list and returns focus to the sections.
    lista_dzialow_.nowa_lista(static_cast<int>(dzialy_.size()));
    paczki_.clear();
    lista_paczek_.nowa_lista(0);
    shp_focus.Tag = 1;
    uloz_zaznaczenia();
    pb_dzialy2.update();
    pb_paczki.update();
}

void TWyborZdanForm::zaznacz_zakladke(ui::Image* z) {
    // The three tabs are shown together only in a results view, when a tab is passed; the plain
    // choice view hides them all.
    for (ui::Image* t : {&btn_wyniki, &btnWyniki_powtorek, &k_wynik_powt_2})
        t->SetVisible(z != nullptr);
    Shape1.SetVisible(z != nullptr);
    // The frame is 3 px larger than the tab on every side.
    if (z) Shape1.setGeometry(z->geometry().adjusted(-3, -3, 3, 3));
    Shape1.raise();
}

void TWyborZdanForm::otworz_widok(Widok w, ui::Image* zakladka) {
    // Sections without a tab give view 1, sections with a tab give view 2, and either group view
    // gives view 3.
    tryb_wyboru = w == Widok::cwiczenia ? (zakladka ? 2 : 1) : 3;
    SetHelpPage(tryb_wyboru == 1 ? "h_10_slow.html" : "h_12_wynik.html");
    zaznacz_zakladke(zakladka);
    tlo(tryb_wyboru == 3 ? "gfx_s\\wybor_cw_2_a.bmp" : "gfx_s\\wybor_cw_a.bmp");
    // View 3 has no package list, since group rows have no exercises under them here.
    pb_paczki.SetVisible(tryb_wyboru != 3);
    L_Stat.SetCaption("");
    lbl_info.SetCaption("");
    zbuduj_dzialy(w);
    // Shown after zbuduj_dzialy, which sets the group summary caption.
    L_Stat.SetVisible(tryb_wyboru == 3);
    Wybierz_dzial(1);
}

void TWyborZdanForm::btn_cwiczClick() {
    otworz_widok(Widok::cwiczenia, nullptr);
}

void TWyborZdanForm::btn_wynikiClick() {
    otworz_widok(Widok::cwiczenia, &btn_wyniki);
}

void TWyborZdanForm::btnWyniki_powtorekClick() {
    otworz_widok(Widok::grupy_w_powtorce, &btnWyniki_powtorek);
}

void TWyborZdanForm::k_wynik_powt_2Click() {
    otworz_widok(Widok::grupy_umiesz, &k_wynik_powt_2);
}

// ---- Selection

void TWyborZdanForm::uloz_zaznaczenia() {
    const bool lista_paczek = tryb_wyboru != 3;
    // Tag keeps the list's selected row; the highlight for row 3 starts at pb.y() + 2 * WIERSZ and
    // spans one row of the box's width.
    auto uloz = [](TShape& s, const ui::PaintBox& pb, const TPrzewijanaLista& l, bool widoczna) {
        s.Tag = l.wiersz();
        const bool pokaz = widoczna && l.zaznaczenie_widoczne();
        if (pokaz) s.setGeometry(pb.x(), pb.y() + (l.wiersz() - 1) * WIERSZ, pb.width(), WIERSZ);
        s.SetVisible(pokaz);
        s.raise();
    };
    uloz(Shape2, pb_dzialy2, lista_dzialow_, true);
    uloz(Shape3, pb_paczki, lista_paczek_, lista_paczek);

    // The focus frame copies the highlight of whichever list has focus, and hides when that
    // highlight is scrolled away.
    TShape& cel = shp_focus.Tag == 2 ? Shape3 : Shape2;
    shp_focus.SetVisible(cel.Visible());
    if (cel.Visible()) shp_focus.setGeometry(cel.geometry());
    shp_focus.raise();
    // OK is offered only while a package highlight is visible; B_OKClick checks the same
    // condition.
    B_OK.SetVisible(Shape3.Visible());

    L_btn_up.SetVisible(lista_dzialow_.strzalka_gora());
    L_btn_dn.SetVisible(lista_dzialow_.strzalka_dol());
    // The package arrows stay hidden in view 3 even if that list still reports scroll room.
    btn_up.SetVisible(lista_paczek && lista_paczek_.strzalka_gora());
    btn_dn.SetVisible(lista_paczek && lista_paczek_.strzalka_dol());
}

void TWyborZdanForm::Wybierz_dzial(int wiersz) {
    // A row that the list refuses (such as an empty one) changes nothing.
    if (!lista_dzialow_.zaznacz_wiersz(wiersz)) return;
    shp_focus.Tag = 1;
    k_usun.SetVisible(false);
    // A new section drops the user exercise chosen for deletion, along with the delete button.
    nazwa_usera_.clear();
    tytul_usera_.clear();
    zbuduj_paczki();
    lista_paczek_.nowa_lista(static_cast<int>(paczki_.size()));
    uloz_zaznaczenia();
    if (tryb_wyboru != 3) pb_paczki.update();
    pb_dzialy2.update();
    // The index relies on zaznacz_wiersz having accepted the row, which makes wybrana() a valid
    // 1-based position in dzialy_.
    const TDzial& d = dzialy_[static_cast<size_t>(lista_dzialow_.wybrana() - 1)];
    // Only the group view shows a description of the section.
    lbl_info.SetCaption(tryb_wyboru == 3 ? d.opis : std::string());
}

void TWyborZdanForm::zbuduj_paczki() {
    paczki_.clear();
    const int p = lista_dzialow_.wybrana();
    if (p < 1 || p > static_cast<int>(dzialy_.size())) return;
    // The section stores an index into grupy; its numer selects the statistics rows of that group,
    // which are then sorted.
    const int g = dzialy_[static_cast<size_t>(p - 1)].grupa;
    paczki_ = Paczki_dzialu(grupy[static_cast<size_t>(g)].numer, wiersze_statystyk());
    Sortuj_paczki(paczki_, wiersze_statystyk());
}

// Rebuilds the packages while keeping the scroll offset and selection, so a deletion does not jump
// the list back to the top.
void TWyborZdanForm::Odswiez_liste() {
    zbuduj_paczki();
    const int przesuniecie = lista_paczek_.przesuniecie();
    const int wybrana = lista_paczek_.wybrana();
    lista_paczek_.nowa_lista(static_cast<int>(paczki_.size()));
    lista_paczek_.przywroc(przesuniecie, wybrana);
    uloz_zaznaczenia();
    pb_paczki.update();
}

// Two lookups: the 1-based position in paczki_ gives a row of tab_cw_info, and either index out of
// range yields null.
const TCwInfo* TWyborZdanForm::wiersz_paczki(int pozycja) const {
    if (pozycja < 1 || pozycja > static_cast<int>(paczki_.size())) return nullptr;
    const int w = paczki_[static_cast<size_t>(pozycja - 1)].wiersz;
    return w >= 1 && w <= ile_cw_info ? &tab_cw_info[static_cast<size_t>(w)] : nullptr;
}

void TWyborZdanForm::Wybierz_paczke(int wiersz) {
    // View 3 has no package list, so package clicks are ignored there.
    if (tryb_wyboru == 3 || !lista_paczek_.zaznacz_wiersz(wiersz)) return;
    shp_focus.Tag = 2;
    uloz_zaznaczenia();
    const TCwInfo* w = wiersz_paczki(lista_paczek_.wybrana());
    if (!w) return;
    // A user exercise is one whose trimmed name starts with "2" (Copy takes the first character,
    // 1-based), and it can be deleted only in view 1.
    const bool usera = Copy(Trim(w->nazwa), 1, 1) == "2" && tryb_wyboru == 1;
    nazwa_usera_ = usera ? w->nazwa : std::string();
    tytul_usera_ = usera ? Trim(w->tytul) : std::string();
    k_usun.SetVisible(usera);
    lbl_info.SetCaption(opis_statystyki(w->nazwa));
}

// ---- Starting and deleting

void TWyborZdanForm::B_OKClick() {
    const TCwInfo* w = wiersz_paczki(lista_paczek_.wybrana());
    // Also guards a double click when no package highlight is visible.
    if (!w || !B_OK.Visible()) return;
    // The session fields are filled before the exercise is read and prepared.
    sesja.biezace_cw = w->nazwa;
    sesja.kierunek_cw = w->kierunek;
    sesja.rodzaj_cw = w->rodzaj;
    sesja.wybrane_cw = w->nazwa;
    czytaj_cwiczenie(sesja.wybrane_cw);
    wybierz_do_cwiczenia();
    // When reached from the generator, the choice is all that is needed and the window closes.
    if (z_generatora) {
        close();
        return;
    }
    // z_wyboru is true only while Form8 runs from this window.
    if (lista_gotowa && Form8) {
        sesja.z_wyboru = true;
        Form8->show_modal();
        sesja.z_wyboru = false;
    }
}

void TWyborZdanForm::B_ZamknijClick() {
    close();
}

void TWyborZdanForm::k_usunClick() {
    // Deletion needs a chosen user exercise and the confirmation window.
    if (nazwa_usera_.empty() || !Form29) return;
    Form29->Label1.SetCaption(os::pl("Czy chcesz usunąć Ćwiczenie: ") + tytul_usera_ + " ?");
    Form29->show_modal();
    // Only answer 1 from the confirmation proceeds.
    if (tak_pytanie != 1) return;
    const std::string nazwa = nazwa_usera_;
    // If writing the exercise fails, nothing else is cleared and the list stays as it was.
    if (!zapisz_cwiczenie_usera(nazwa, tytul_usera_, 0)) return;
    // A failed write names the file itself; a refused one would say nothing.
    if (!usun_statystyki_cwiczenia(nazwa) && !stan_statystyk.plik.zapis_dozwolony())
        core::show_info(os::pl("Ćwiczenie „") + tytul_usera_ +
                        os::pl("” usunięto, ale jego wyniki zostają w pliku statystyk ") +
                        os::path_text(plik_statystyk()) +
                        os::pl(": przy logowaniu plik okazał się uszkodzony lub nieczytelny i do "
                               "końca sesji pozostaje bez zmian."));
    // The deleted row loses its selection and delete button, then the package list is rebuilt in
    // place.
    k_usun.SetVisible(false);
    nazwa_usera_.clear();
    tytul_usera_.clear();
    lista_paczek_.odznacz();
    lbl_info.SetCaption("");
    Odswiez_liste();
}

// ---- Scrolling and keys

void TWyborZdanForm::przewin(TPrzewijanaLista& lista, bool w_dol) {
    // When the list cannot move further, nothing is repainted.
    if (!(w_dol ? lista.przewin_w_dol() : lista.przewin_w_gore())) return;
    uloz_zaznaczenia();
    (&lista == &lista_dzialow_ ? pb_dzialy2 : pb_paczki).update();
}

void TWyborZdanForm::L_btn_upClick() {
    przewin(lista_dzialow_, false);
}

void TWyborZdanForm::L_btn_dnClick() {
    przewin(lista_dzialow_, true);
}

void TWyborZdanForm::btn_upClick() {
    przewin(lista_paczek_, false);
}

void TWyborZdanForm::btn_dnClick() {
    przewin(lista_paczek_, true);
}

bool TWyborZdanForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    // Arrow keys act on the list that has focus according to shp_focus.Tag.
    const bool paczki = shp_focus.Tag == 2;
    TPrzewijanaLista& lista = paczki ? lista_paczek_ : lista_dzialow_;
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int przesuniecie = lista.przesuniecie();
        // The returned row is the one to select next; zero or less means no selection change.
        const int wiersz = key == Qt::Key_Down ? lista.klawisz_w_dol() : lista.klawisz_w_gore();
        // A scrolled list shows other entries in every row: all of it is painted again.
        if (lista.przesuniecie() != przesuniecie) {
            uloz_zaznaczenia();
            (paczki ? pb_paczki : pb_dzialy2).update();
        }
        // Selection runs through krok so a data error shows a message and the key still counts as
        // handled.
        if (wiersz > 0) krok([&] { paczki ? Wybierz_paczke(wiersz) : Wybierz_dzial(wiersz); });
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // View 3 has a single list, so Tab is consumed without moving focus.
        if (tryb_wyboru == 3) return true;
        if (paczki) {
            // The highlighted section is selected again, also when it is
            // scrolled out of view.
            if (lista_dzialow_.wybrana() > 0)
                krok([this] { Wybierz_dzial(lista_dzialow_.wiersz()); });
        } else if (lista_paczek_.zaznaczenie_widoczne()) {
            // Focus moves to the visible package highlight without selecting it again.
            shp_focus.Tag = 2;
            uloz_zaznaczenia();
        } else if (lista_paczek_.dlugosc() > 0) {
            // With no visible package highlight, the first visible row is selected instead.
            krok([this] { Wybierz_paczke(1); });
        }
        return true;
    default:
        // Returning false leaves other keys to the default handling.
        return false;
    }
}

void TWyborZdanForm::FormActivate() {
    // Wybierz_dzial below rebuilds the packages and resets their list and focus, so the scroll
    // offset, selection and focus are saved first and restored after it.
    const bool byla_paczka = tryb_wyboru != 3 && lista_paczek_.zaznaczenie_widoczne();
    const int przesuniecie = lista_paczek_.przesuniecie();
    const int wybrana = lista_paczek_.wybrana();
    const int fokus = shp_focus.Tag;
    // With no visible section highlight, the lists are left as they are.
    if (!lista_dzialow_.zaznaczenie_widoczne()) return;
    Wybierz_dzial(lista_dzialow_.wiersz());
    if (!byla_paczka) return;
    lista_paczek_.przywroc(przesuniecie, wybrana);
    // Selecting the package again refreshes the delete button and info text for the restored row.
    if (lista_paczek_.zaznaczenie_widoczne()) Wybierz_paczke(lista_paczek_.wiersz());
    shp_focus.Tag = fokus;
    uloz_zaznaczenia();
}

void TWyborZdanForm::OnActivate() {
    krok([this] { FormActivate(); });
}

void TWyborZdanForm::OnClose() {
    // Frees the background picture; clearing the name makes tlo load it again on the next view.
    img_tlo.SetPicture(QImage());
    plik_tla_.clear();
}

// ---- Painting

void TWyborZdanForm::kursor(ui::PaintBox& pb, const TPrzewijanaLista& lista, int y) {
    // The hand cursor shows only over rows that hold an entry, so it stays an arrow below the end
    // of a short list.
    const bool nad_wpisem = lista.pozycja_wiersza(y / WIERSZ + 1) > 0;
    pb.setCursor(nad_wpisem ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TWyborZdanForm::pasek(ui::Canvas& c, int x, int y, int procent) {
    const QImage& ramka = img_progress_back.Picture();
    const QImage& pelny = img_progress.Picture();
    c.Draw(x, y + 1, ramka);
    // 100% maps to 75 px: 40% gives 30, and the result is clamped to the fill image's width.
    const int w = std::clamp(os::round_even(procent * 0.75), 0, look::wybor_img_progress.w);
    // The fill sits 2 px right and 3 px down inside the frame, and only its left w pixels are
    // drawn.
    if (w > 0) c.Draw({x + 2, y + 3}, pelny, QRect(0, 0, w, pelny.height()));
}

namespace {

// Text cut with an ellipsis to the width, at the top-left of its row.
void tekst(ui::Canvas& c, int x, int y, int szer, const std::string& s) {
    // Measuring and eliding happen in Qt, so the text is converted to and from the canvas font's
    // charset.
    const QFont f = ui::qfont(c.GetFont());
    const QString q =
        QFontMetrics(f).elidedText(ui::to_qt(s, c.GetFont().charset), Qt::ElideRight, szer);
    c.TextOut(x, y, ui::from_qt(q, c.GetFont().charset));
}

} // namespace

void TWyborZdanForm::maluj_dzialy(ui::Canvas& c) {
    c.SetFont(czcionka_arial(13, false, look::tekst));
    // Percentages and bars are shown in both results views (2 and 3).
    const bool wyniki = tryb_wyboru != 1;
    for (int r = 1; r <= WIERSZY; ++r) {
        const int p = lista_dzialow_.pozycja_wiersza(r);
        // Position 0 means the row lies past the end of the list, so the later rows are empty too.
        if (p == 0) break;
        const TDzial& d = dzialy_[static_cast<size_t>(p - 1)];
        const int y = (r - 1) * WIERSZ;
        const int x = look::wybor_tekst_lewa;
        // The name stops 6 px before the percentage column, or before the box's right edge when
        // there is none.
        tekst(c, x, y + 1, (wyniki ? look::wybor_dzial_procent : pb_dzialy2.width()) - x - 6,
              d.nazwa);
        if (!wyniki) continue;
        c.TextOut(look::wybor_dzial_procent, y + 1, IntToStr(d.procent) + "%");
        pasek(c, look::wybor_dzial_pasek, y, d.procent);
    }
}

void TWyborZdanForm::maluj_paczki(ui::Canvas& c) {
    c.SetFont(czcionka_arial(13, false, look::tekst));
    // Package percentages appear only in the exercise results view.
    const bool wyniki = tryb_wyboru == 2;
    constexpr int krok_ikony = look::wybor_ikona + look::wybor_ikona_odstep;
    for (int r = 1; r <= WIERSZY; ++r) {
        const int p = lista_paczek_.pozycja_wiersza(r);
        if (p == 0) break;
        const TCwInfo* w = wiersz_paczki(p);
        if (!w) continue;
        const int y = (r - 1) * WIERSZ;
        // Icons are centred vertically in their row.
        const int iy = y + (WIERSZ - look::wybor_ikona) / 2;
        int x = 2;
        const ui::Image* kategoria = w->kategoria == 1   ? &poz_1
                                     : w->kategoria == 2 ? &poz_2
                                     : w->kategoria == 3 ? &poz_3
                                                         : nullptr;
        if (kategoria) c.Draw(x, iy, kategoria->Picture());
        x += krok_ikony;
        if (!wyniki) {
            // The run/not-run icon appears outside the results view only, and takes up one icon
            // step.
            c.Draw(x, iy, (w->uruchomienia > 0 ? rob_yes : rob_no).Picture());
            x += krok_ikony;
        }
        // The first character of the name picks the type icon: '1' sentences, '2' user exercise,
        // anything else words; an empty name counts as '0'.
        const char rodzaj = w->nazwa.empty() ? '0' : w->nazwa[0];
        c.Draw(x, iy, (rodzaj == '1' ? cw_zdania : rodzaj == '2' ? cw_usera : cw_slowka).Picture());
        x += krok_ikony;
        // The percentage comes from the package entry, not from the statistics row.
        const int procent = paczki_[static_cast<size_t>(p - 1)].procent;
        const int koniec = wyniki ? look::wybor_paczka_procent - 6 : pb_paczki.width() - 4;
        tekst(c, x, y + 1, koniec - x, w->tytul);
        if (!wyniki) continue;
        c.TextOut(look::wybor_paczka_procent, y + 1, IntToStr(procent) + "%");
        pasek(c, look::wybor_paczka_pasek, y, procent);
    }
}

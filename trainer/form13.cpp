/*
 * Runs the modal window in which the learner adds an own word or edits one. The caller sets the
 * global edytowane_slowko before showing it; TForm2 uses -1 for a new item and the item's index to
 * edit. OnShow fills the lists, and when editing the boxes too, from the generator. Each text
 * change rechecks whether OK may be shown. OK hands the fields to generator::dodaj or
 * generator::zmien and closes with result 1, leaving in edytowane_slowko the new item to add to
 * the exercise, or 0.
 */
#include "trainer/form13.h"

#include <algorithm>

#include "core/items.h"
#include "core/startup.h"
#include "platform/os/codepage.h"
#include "shared/accent_filter.h"
#include "shared/forms.h"
#include "trainer/form13_geometry.h"
#include "trainer/windows.h"
#include "trainer_logic/generator.h"

// Shared with the caller in both directions. On the way in it is the item to edit; after the
// window closes it holds the new item's index when the box to join the exercise was checked, and
// otherwise 0.
int edytowane_slowko = 0;

namespace {

void etykieta(ui::Label& l, const look::Rect& r, const std::string& tekst) {
    umiesc(l, r);
    l.SetTransparent(true);
    l.SetFont(czcionka_arial(14, true, look::granat));
    l.SetCaption(tekst);
}

// Caption above the foreign-word box, chosen by language number: 2 gives German, 3 gives French,
// and any other number gives English.
const char* slowko_jezyka(int jezyk) {
    switch (jezyk) {
    case 2:
        return "Słówko niemieckie:";
    case 3:
        return "Słówko francuskie:";
    default:
        return "Słówko angielskie:";
    }
}

} // namespace

TForm13::TForm13()
    : ui::Window(geo13::okno.w, geo13::okno.h), Image1(this), Label1(this), CB_Gr_Tem(this),
      Label3(this), CB_Poziom(this), Label4(this), CB_Rodzaj(this), Label2(this), E_Ang(this),
      Label5(this), E_Pol(this), L_l_mnoga(this), E_L_Mnoga(this), Label6(this),
      E_Synonimy(this), Label8(this), E_Komentarz(this), K_Nagranie(this), CB_dodaj_do_cw(this),
      Label7(this), B_OK(this, Pasek::ok2), B_Zamknij(this, Pasek::anuluj2) {
    SetCaption(os::pl("Nowe słówko"));
    ustaw_tlo(Image1, "gfx_s\\edycja_slowka.bmp", geo13::okno);

    const std::pair<ui::Label*, const char*> etykiety[] = {
        {&Label2, "Słówko angielskie:"}, {&Label5, "Słówko polskie:"},
        {&L_l_mnoga, "Liczba mnoga rzeczownika:"}, {&Label6, "Synonimy:"},
        {&Label8, "Komentarz:"}};
    ui::Edit* pola[] = {&E_Ang, &E_Pol, &E_L_Mnoga, &E_Synonimy, &E_Komentarz};
    // Index w pairs each caption with its box. Box 4, the comment, takes 100 characters and the
    // others 60. Every change reruns TekstyChange, so OK follows the texts.
    for (int w = 0; w < 5; ++w) {
        etykieta(*etykiety[w].first, geo13::etykieta(w), os::pl(etykiety[w].second));
        umiesc(*pola[w], geo13::pole(w));
        pola[w]->SetFont(czcionka_arial(15));
        pola[w]->SetMaxLength(w == 4 ? 100 : 60);
        pola[w]->OnChange = [this] { TekstyChange(); };
        // The Polish box passes key-downs alone: its letters are typed as they are.
        trainer::AccentFilter::install(pola[w], pola[w] != &E_Pol);
    }

    const std::pair<ui::Label*, const char*> wybory[] = {
        {&Label1, "Grupa tematyczna:"}, {&Label3, "Poziom:"}, {&Label4, "Typ:"}};
    ui::ComboBox* combo[] = {&CB_Gr_Tem, &CB_Poziom, &CB_Rodzaj};
    for (int w = 0; w < 3; ++w) {
        etykieta(*wybory[w].first, geo13::wybor_etykieta(w), os::pl(wybory[w].second));
        umiesc(*combo[w], geo13::wybor(w));
        combo[w]->SetFont(czcionka_arial(14));
    }
    // List positions are stored plus one: position 0 "łatwy" is level 1, and "inne" at position 3
    // is type 4.
    for (const char* p : {"łatwy", "średni", "trudny"})
        CB_Poziom.Items().Add(os::pl(p));
    for (const char* r : {"rzeczownik", "przymiotnik", "czasownik", "inne"})
        CB_Rodzaj.Items().Add(os::pl(r));

    ustaw_obrazek(K_Nagranie, geo13::K_Nagranie, "gfx_s\\gen_k_nagranie.bmp",
                  os::pl("Wybierz nagranie słówka."), [this] { K_NagranieClick(); });

    umiesc(CB_dodaj_do_cw, geo13::CB_dodaj_do_cw);
    ustaw_komunikat(Label7, geo13::Label7);
    Label7.SetWordWrap(false);
    Label7.SetFont(czcionka_arial(13));
    Label7.SetLayout(Qt::AlignVCenter);
    Label7.SetCaption(os::pl("Dodaj nowe słówko do tworzonego ćwiczenia"));
    CB_dodaj_do_cw.AttachLabel(Label7);
    CB_dodaj_do_cw.SetChecked(true);

    ustaw_przycisk(B_OK, geo13::B_OK, [this] { B_OKClick(); });
    ustaw_przycisk(B_Zamknij, geo13::B_Zamknij, [this] { B_ZamknijClick(); });
    B_OK.SetHint(os::pl("Zapisz słówko"));
    B_Zamknij.SetHint(os::pl("Zamknij"));
    // Enter acts as OK and Escape as Close.
    SetDefaultButton(&B_OK);
    SetCancelButton(&B_Zamknij);
    SetHelpPage("h_19_gener.html");
}

void TForm13::OnShow() {
    // The plural box and its caption appear only for German, language 2.
    const bool niemiecki = jezyk_edycji == 2;
    E_L_Mnoga.SetVisible(niemiecki);
    L_l_mnoga.SetVisible(niemiecki);
    Label2.SetCaption(os::pl(slowko_jezyka(jezyk_edycji)));
    // The French texts are typed in the western character set.
    ui::Font obca = czcionka_arial(15);
    // The foreign word and its synonyms take the edition's character set for jezyk_edycji.
    obca.charset = charset_wydania(jezyk_edycji);
    E_Ang.SetFont(obca);
    E_Synonimy.SetFont(obca);

    // The group list is rebuilt at each showing; numery_grup_ keeps the group number for each list
    // position.
    CB_Gr_Tem.Items().Clear();
    numery_grup_.clear();
    for (const auto& g : generator::grupy_slowek()) {
        CB_Gr_Tem.Items().Add(g.nazwa);
        numery_grup_.push_back(g.numer);
    }

    generator::Slowko s;
    if (nowe()) {
        SetCaption(os::pl("Nowe słówko"));
        nagranie_nowego.clear();
        // A new item starts on the first group, or on no group when there is none.
        CB_Gr_Tem.SetItemIndex(numery_grup_.empty() ? -1 : 0);
        CB_Poziom.SetItemIndex(0);
        CB_Rodzaj.SetItemIndex(0);
    } else {
        SetCaption(os::pl("Edycja słówka"));
        s = generator::z_bazy(edytowane_slowko);
        // The last entry of the item's group.
        int k = -1;
        // Keeps the last position whose number is the item's group. It stays -1 when none matches,
        // which shows no group.
        for (size_t e = 0; e < numery_grup_.size(); ++e)
            if (numery_grup_[e] == s.grupa) k = static_cast<int>(e);
        CB_Gr_Tem.SetItemIndex(k);
        // Stored levels 1..3 and types 1..4 map to positions one lower and are clamped: a level of
        // 0 shows "łatwy" and a type of 7 shows "inne".
        CB_Poziom.SetItemIndex(std::clamp(s.poziom - 1, 0, 2));
        CB_Rodzaj.SetItemIndex(std::clamp(s.rodzaj - 1, 0, 3));
    }
    E_Ang.SetText(s.obce);
    E_Pol.SetText(s.polskie);
    E_L_Mnoga.SetText(s.l_mnoga);
    E_Synonimy.SetText(s.synonimy);
    E_Komentarz.SetText(s.uwagi);
    CB_dodaj_do_cw.SetVisible(nowe());
    Label7.SetVisible(nowe());
    // Sets OK's visibility for the texts just loaded.
    TekstyChange();
    E_Ang.SetFocus();
}

void TForm13::TekstyChange() {
    generator::Slowko s;
    s.obce = E_Ang.Text();
    s.polskie = E_Pol.Text();
    // Only the foreign and Polish texts decide whether saving is possible.
    B_OK.SetVisible(generator::mozna_zapisac(s));
}

void TForm13::B_OKClick() {
    // Returns at once while OK is hidden, that is, while mozna_zapisac refuses the texts.
    if (!B_OK.Visible()) return;
    generator::Slowko s;
    s.obce = E_Ang.Text();
    s.polskie = E_Pol.Text();
    s.l_mnoga = E_L_Mnoga.Text();
    s.synonimy = E_Synonimy.Text();
    s.uwagi = E_Komentarz.Text();
    const int g = CB_Gr_Tem.ItemIndex();
    // With no group chosen in the list, a new item takes group 0 and an edited one keeps its group
    // from baza.
    s.grupa = g >= 0 && g < static_cast<int>(numery_grup_.size())
                  ? numery_grup_[static_cast<size_t>(g)]
                  : (nowe() ? 0 : baza.grupa[edytowane_slowko]);
    s.poziom = CB_Poziom.ItemIndex() + 1;
    s.rodzaj = CB_Rodzaj.ItemIndex() + 1;
    // A refused save (its message shown) keeps the window open with what
    // the learner typed.
    if (nowe()) {
        const int i = generator::dodaj(s, nagranie_nowego);
        // An index below 1 from dodaj means the save was refused.
        if (i < 1) return;
        nagranie_nowego.clear();
        edytowane_slowko = CB_dodaj_do_cw.Checked() ? i : 0;
    } else {
        if (!generator::zmien(edytowane_slowko, s)) return;
        edytowane_slowko = 0;
    }
    // Result 1 is given only after a save.
    close_modal(1);
}

void TForm13::B_ZamknijClick() {
    // Both values are reset, so the caller reads 0 and the next new item starts without a
    // recording.
    edytowane_slowko = 0;
    nagranie_nowego.clear();
    close();
}

void TForm13::K_NagranieClick() {
    // Nothing happens while Form19 does not exist.
    if (Form19) Form19->show_modal();
}

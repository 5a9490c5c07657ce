/*
 * The search window, shared by the trainer, which builds it with null word and options pointers,
 * and by the dictionary, which passes pointers to its own. Whether slowo_ is null is what tells
 * the two apart throughout the file. OnShow loads the options into the boxes and puts the text
 * back. B_OKClick records the typed text as a QString and chooses the character set that can write
 * it, and OnClose empties the result unless OK was pressed. Szukane then converts the confirmed
 * text into each column's set, or returns empty where that set cannot write it.
 */
#include "shared/form23.h"

#include "core/settings.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/os/codepage.h"
#include "shared/accent_filter.h"
#include "shared/form23_geometry.h"
#include "shared/forms.h"

std::string szukany_tekst;
TForm23* Form23 = nullptr;

namespace {

// A caption with its "&" marks taken out; the letter after the mark (lower
// case) in `litera`, 0 when it has none.
std::string bez_znacznika(const std::string& tekst, char& litera) {
    litera = 0;
    std::string out;
    for (size_t i = 0; i < tekst.size(); ++i) {
        // An "&" as the last character stays as text. Each mark overwrites litera, so the last
        // mark wins: "&Tylko" gives "Tylko" with litera 't'.
        if (tekst[i] == '&' && i + 1 < tekst.size()) {
            litera = LowerCase(tekst.substr(i + 1, 1))[0];
            continue;
        }
        out += tekst[i];
    }
    return out;
}

// Any edition other than 2 and 3 gets the default name; its first letter also serves as the Alt
// key in FormKeyDown.
const char* nazwa_jezyka(int jezyk) {
    switch (jezyk) {
    case 2:
        return "niemieckich";
    case 3:
        return "francuskich";
    default:
        return "angielskich";
    }
}

} // namespace

// The trainer's window delegates with null pointers.
TForm23::TForm23() : TForm23(nullptr, nullptr) {}

TForm23::TForm23(std::string& slowo, OpcjeSzukania& opcje) : TForm23(&slowo, &opcje) {}

TForm23::TForm23(std::string* slowo, OpcjeSzukania* opcje)
    : ui::Window(look::okno_szukania.w, look::okno_szukania.h), Image1(this), Edit1(this),
      CH_Jak_cale(this), Label1(this), CH_Jak_duze(this), Label2(this), CH_Jak_ang(this),
      Label3(this), CH_Jak_pol(this), Label4(this), CheckBox1(this), Label5(this),
      B_OK(this, Pasek::ok2), B_Zamknij(this, Pasek::anuluj2), slowo_(slowo), opcje_(opcje) {
    SetCaption("Tavolent - szukaj...");
    ustaw_tlo(Image1, "gfx_s\\form23.bmp", look::okno_szukania);

    umiesc(Edit1, look::form23_Edit1);
    Edit1.SetFont(czcionka_arial(15));
    Edit1.SetMaxLength(60);
    Edit1.OnChange = [this] { Edit1Change(); };
    // Enter belongs to the window (OK while it shows), never to the box.
    Edit1.OnKeyPress = [](char& ch) {
        if (ch == '\r' || ch == '\n') ch = 0;
    };
    trainer::AccentFilter::install(&Edit1);

    // Rows from the top: the two columns, whole texts, case, the French font.
    const std::pair<ui::CheckBox*, ui::Label*> wiersze[] = {
        {&CH_Jak_ang, &Label3}, {&CH_Jak_pol, &Label4}, {&CH_Jak_cale, &Label1},
        {&CH_Jak_duze, &Label2}, {&CheckBox1, &Label5}};
    // Row w takes its top from form23_wiersz_top. The box sits one pixel inside the row at the top
    // and at the bottom.
    for (int w = 0; w < 5; ++w) {
        auto [box, label] = wiersze[w];
        const int top = look::form23_wiersz_top(w);
        box->setGeometry(look::form23_box_x, top + 1, look::form23_box_w, look::form23_wiersz_h - 2);
        umiesc(*label, {look::form23_label_x, top, look::form23_label_w, look::form23_wiersz_h});
        label->SetFont(czcionka_arial(14));
        label->SetTransparent(true);
        label->SetLayout(Qt::AlignVCenter);
        box->AttachLabel(*label);
    }
    // Only the trainer's captions carry "&" marks. bez_znacznika strips them either way, and
    // litera is thrown away because FormKeyDown keeps its own key table.
    const bool trener = slowo_ == nullptr;
    char litera = 0;
    Label1.SetCaption(bez_znacznika(os::pl(trener ? "&Tylko całe wyrazy" : "Tylko całe wyrazy"), litera));
    Label2.SetCaption(bez_znacznika(
        os::pl(trener ? "&Rozróżniaj duże i małe litery" : "Rozróźniaj duże i małe litery"), litera));
    Label4.SetCaption(
        bez_znacznika(os::pl(trener ? "Szukaj wśród &polskich" : "Szukaj wśród polskich"), litera));
    Label5.SetCaption(os::pl("francuska czcionka"));
    CheckBox1.OnClick = [this] { CheckBox1Click(); };

    ustaw_przycisk(B_OK, look::form23_B_OK, [this] { B_OKClick(); });
    ustaw_przycisk(B_Zamknij, look::form23_B_Zamknij, [this] { B_ZamknijClick(); });
    B_OK.SetHint(os::pl("Szukaj"));
    B_Zamknij.SetHint(os::pl("Zamknij"));
    SetDefaultButton(&B_OK);
    SetCancelButton(&B_Zamknij);
}

OpcjeSzukania TForm23::opcje() const {
    OpcjeSzukania o;
    o.obce = CH_Jak_ang.Checked();
    o.polskie = CH_Jak_pol.Checked();
    o.cale = CH_Jak_cale.Checked();
    o.bez_wielkosci = !CH_Jak_duze.Checked(); // the box asks to distinguish case
    return o;
}

void TForm23::ustaw_opcje(const OpcjeSzukania& o) {
    CH_Jak_cale.SetChecked(o.cale);
    CH_Jak_ang.SetChecked(o.obce);
    CH_Jak_pol.SetChecked(o.polskie);
    CH_Jak_duze.SetChecked(!o.bez_wielkosci);
    // Searching no column at all would find nothing: both are ticked then.
    if (!o.obce && !o.polskie) {
        CH_Jak_ang.SetChecked(true);
        CH_Jak_pol.SetChecked(true);
    }
}

void TForm23::do_ustawien(const OpcjeSzukania& o) const {
    auto& l = ustawienia.linia;
    l[U_SZUKAJ_OBCE] = o.obce ? 1 : 0;
    l[U_SZUKAJ_POLSKIE] = o.polskie ? 1 : 0;
    l[U_SZUKAJ_CALE] = o.cale ? 1 : 0;
    l[U_SZUKAJ_BEZ_WIELKOSCI] = o.bez_wielkosci ? 1 : 0;
}

void TForm23::OnShow() {
    // Reset so that a close without OK clears the result in OnClose.
    potwierdzone_ = false;
    // Stays hidden until Edit1Change below finds text.
    B_OK.SetVisible(false);
    // Uses the dictionary's own options, or the trainer's stored settings.
    ustaw_opcje(opcje_ ? *opcje_ : opcje_z_ustawien());
    const bool francuskie = jezyk_edycji == 3;
    CheckBox1.SetVisible(francuskie);
    Label5.SetVisible(francuskie);
    // French letters show as such from the first search of the edition on.
    if (czcionka_dla_ != jezyk_edycji) CheckBox1.SetChecked(francuskie);
    czcionka_dla_ = jezyk_edycji;
    char litera = 0;
    const std::string jezyk = nazwa_jezyka(jezyk_edycji);
    // The dictionary gets no mark. The trainer's mark sits before the language name, whose first
    // letter FormKeyDown uses as the key.
    Label3.SetCaption(bez_znacznika(
        os::pl(slowo_ ? "Szukaj wśród " + jezyk : "Szukaj wśród &" + jezyk), litera));
    // The text left behind shows as it was typed when it is the last one confirmed.
    const std::string& zostawiony = slowo_ ? *slowo_ : szukany_tekst;
    // For example, "café" confirmed in set 0 while the stored word still equals its conversion:
    // the box gets the typed QString back rather than the one-byte round trip.
    if (!potwierdzony_.isEmpty() && Trim(ui::from_qt(potwierdzony_, znaki_)) == zostawiony)
        Edit1.setText(potwierdzony_.trimmed());
    else
        Edit1.SetText(zostawiony);
    // Cleared, so Szukane returns empty until the next OK.
    potwierdzony_.clear();
    Edit1Change();
    Edit1.SetFocus();
    Edit1.deselect();
    // Puts the cursor after the last character, with nothing selected.
    Edit1.setCursorPosition(static_cast<int>(Edit1.text().size()));
}

void TForm23::Edit1Change() {
    B_OK.SetVisible(!Edit1.Text().empty());
}

void pokaz_linie_liczby(ui::Label& l, const std::string& linia, const std::string& szukane, int charset) {
    // The search text is looked for only between double quotes. With linia `Found 3: "dom"` and
    // szukane "dom", the first part ends with the opening quote, "dom" takes `charset`, and po =
    // at + 1 + 3 starts the rest at the closing quote. An empty search text, or a line that does
    // not quote it, is shown unchanged.
    const size_t at = szukane.empty() ? std::string::npos : linia.find('"' + szukane + '"');
    if (at == std::string::npos) {
        l.SetCaption(linia);
        return;
    }
    const size_t po = at + 1 + szukane.size();
    l.SetCaption(os::PartedText{{linia.substr(0, at + 1), l.GetFont().charset},
                                {szukane, charset},
                                {linia.substr(po), l.GetFont().charset}});
}

void TForm23::CheckBox1Click() {
    ui::Font f = Edit1.GetFont();
    // Only the edit box changes; a text already confirmed keeps the set recorded in znaki_.
    f.charset = CheckBox1.Checked() ? 0 : 238;
    Edit1.SetFont(f);
}

namespace {

// True when converting to the one-byte set and back gives the same QString, that is, every
// character has a code in `charset`.
bool zapisuje(const QString& tekst, int charset) {
    return ui::to_qt(ui::from_qt(tekst, charset), charset) == tekst;
}

} // namespace

std::string TForm23::Szukane(int charset) const {
    return zapisuje(potwierdzony_, charset) ? Trim(ui::from_qt(potwierdzony_, charset))
                                            : std::string();
}

TForm23::Kolumny TForm23::SzukaneWKolumnach() const {
    // The foreign column uses czcionka_charset and the Polish column 238; either part can come
    // back empty.
    return {Szukane(czcionka_charset), Szukane(238)};
}

void TForm23::B_OKClick() {
    // The visibility check stops an empty box from confirming anything when this is reached
    // without the button.
    if (!B_OK.Visible()) return;
    potwierdzony_ = Edit1.text();
    const int pola = Edit1.GetFont().charset, drugi = pola == 0 ? 238 : 0;
    // The box's set is kept unless it cannot write the text and the other set can. With the box on
    // 238 and a text that only set 0 writes, znaki_ becomes 0. A text that neither set writes
    // stays in the box's set.
    znaki_ = !zapisuje(potwierdzony_, pola) && zapisuje(potwierdzony_, drugi) ? drugi : pola;
    (slowo_ ? *slowo_ : szukany_tekst) = Trim(ui::from_qt(potwierdzony_, znaki_));
    if (!slowo_) do_ustawien(opcje());
    // Set before closing, so OnClose, which checks it, keeps the result.
    potwierdzone_ = true;
    close_modal(1);
}

void TForm23::B_ZamknijClick() {
    close_modal(0);
}

void TForm23::OnClose() {
    // Anything but OK leaves no text, so the caller does nothing.
    if (!potwierdzone_) {
        (slowo_ ? *slowo_ : szukany_tekst).clear();
        potwierdzony_.clear();
    }
    // The dictionary takes its options back from the boxes on every close, whether or not OK was
    // pressed.
    if (opcje_) *opcje_ = opcje();
}

bool TForm23::FormKeyDown(int key, Qt::KeyboardModifiers mods) {
    // The trainer's labels carry a marked letter: Alt with it toggles the box.
    if (slowo_ || (mods & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier) return false;
    // Qt's letter keys run consecutively from Key_A, so for edition 2 the letter 'n' maps to
    // Qt::Key_N.
    const char jezyk = nazwa_jezyka(jezyk_edycji)[0];
    const std::pair<int, ui::CheckBox*> klawisze[] = {{Qt::Key_T, &CH_Jak_cale},
                                                      {Qt::Key_R, &CH_Jak_duze},
                                                      {Qt::Key_P, &CH_Jak_pol},
                                                      {Qt::Key_A + (jezyk - 'a'), &CH_Jak_ang}};
    // The first matching key wins and clicks its box; a key that matches none is left to the
    // window.
    for (auto [k, box] : klawisze)
        if (k == key) {
            box->click();
            return true;
        }
    return false;
}

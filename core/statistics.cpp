#include "core/statistics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/errors.h"
#include "core/exercises.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/date_serial.h"
#include "platform/os/le_codec.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"

StanStatystyk stan_statystyk;

TabelaCwInfo& tab_cw_info = stan_statystyk.tab_cw_info;
int& ile_cw_info = stan_statystyk.ile_cw_info;

namespace {

constexpr int POLE_NAZWY = 24;
constexpr int POLE_TYTULU = 64;
constexpr int POLE_DZIALU = 11;

void put_short_string(unsigned char* p, const std::string& s, int size) {
    const int n = std::min(static_cast<int>(s.size()), size);
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, s.data(), static_cast<size_t>(n));
}

std::string get_short_string(const unsigned char* p, int size) {
    const int n = std::min(static_cast<int>(p[0]), size);
    return std::string(reinterpret_cast<const char*>(p + 1), static_cast<size_t>(n));
}

void blad_pelnej_tabeli() {
    core::show_info(os::pl("Błąd [max_cw_info] !"));
}

bool wlasne(const std::string& name) {
    return !name.empty() && name[0] == '2';
}

// Dates run from the serial's start to the end of 9999-12-31; a clock outside
// that range stamps its nearest end, so the reader never refuses a row the
// program wrote.
constexpr double PO_OSTATNIM_DNIU = 2958466.0; // 10000-01-01
double data_wiersza() {
    constexpr double koniec = PO_OSTATNIM_DNIU - 1.0 / 86400; // 9999-12-31 23:59:59
    const double teraz = os::now();
    return teraz >= 0.0 ? std::min(teraz, koniec) : 0.0; // a NaN clock gives 0 too
}

// A name a row may carry: not empty, no byte below 0x20.
bool nazwa_wiersza(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
    });
}

// Category and section of a new row from its name. A non-digit at character
// 5 is reported (once per read of the list `plik`) and the row is not made.
bool opisz_nazwe(TCwInfo& row, bool& zgloszono, const std::string& plik) {
    row.dzial = Copy(row.nazwa, 2, 2);
    row.kategoria = 0;
    if (row.nazwa.size() < 5) return true;
    const std::string digit = Copy(row.nazwa, 5, 1);
    if (digit[0] < '0' || digit[0] > '9') {
        if (!zgloszono)
            core::show_info(os::pl("Plik ") + os::path_text(plik) + os::pl(" jest uszkodzony (ćwiczenie ") + core::cytat(row.nazwa) +
                            ": " + core::cytat(digit) + os::pl(" nie jest cyfrą)."));
        zgloszono = true;
        return false;
    }
    row.kategoria = static_cast<uint8_t>(digit[0] - '0');
    return true;
}

// The built-in exercise list; throws core::FileError when it exists but
// cannot be read.
std::vector<std::string> linie_cwiczen() {
    std::vector<std::string> lines;
    if (os::read_lines(plik_cwiczen(), lines) == os::ReadStatus::failed)
        throw core::blad_odczytu(plik_cwiczen());
    return lines;
}

TCwInfo nowy_wiersz(const std::string& name, const std::string& title, int kind) {
    TCwInfo row;
    row.nazwa = name;
    row.tytul = Copy(Trim(title), 1, POLE_TYTULU);
    row.rodzaj = static_cast<uint8_t>(kind);
    row.data = data_wiersza();
    return row;
}

// The seed row of a built-in list line; false when the line makes none.
bool wiersz_wbudowany(const std::string& line, TCwInfo& row, bool& zgloszono) {
    if (ile_rownosci(line) < 3) return false;
    row = nowy_wiersz(klucz_cwiczenia(pole_linii(line, 2)), pole_linii(line, 3),
                      Trim(pole_linii(line, 1)) == "7" ? CW_SLOWKA : CW_ZDANIA);
    // A name beginning with "2" is an own exercise's: its rows would be
    // taken for those of a deleted own exercise.
    return !row.nazwa.empty() && opisz_nazwe(row, zgloszono, plik_cwiczen()) &&
           nazwa_wiersza(row.nazwa) && !wlasne(row.nazwa);
}

// A row as a writer makes it, and nothing else. The seed rows (zaloz_statystyki,
// uzupelnij_statystyki, dodaj_cwiczenia_usera): a name of no byte below 0x20,
// kind 82 when it begins with "2" and 80 or 81 when it does not, no run, result
// or finished flag. The run rows (zapisz_wynik): type 1..14, run at least
// once, a result in percent, finished 0 or 1. Both: texts within their fields,
// the section and the category the name's own characters 2-3 and 5, direction
// 0, a date from the serial's start to the end of 9999-12-31. Bytes 0x80-0xFF
// are letters; the title is free text. The unused bytes are not looked at.
bool wiersz_mozliwy(const unsigned char* p, const TCwInfo& r) {
    if (p[0] > POLE_NAZWY || p[26] > POLE_TYTULU || p[113] > POLE_DZIALU) return false;
    if (!nazwa_wiersza(r.nazwa) || r.kierunek != 0 ||
        !(r.data >= 0.0 && r.data < PO_OSTATNIM_DNIU))
        return false;
    TCwInfo wlasny;
    wlasny.nazwa = r.nazwa;
    bool zgloszono = true; // a bad digit is the row's damage, not the list's
    if (!opisz_nazwe(wlasny, zgloszono, {}) || wlasny.dzial != r.dzial ||
        wlasny.kategoria != r.kategoria)
        return false;
    if (r.rodzaj >= CW_SLOWKA && r.rodzaj <= CW_USERA)
        return (r.rodzaj == CW_USERA) == wlasne(r.nazwa) && r.uruchomienia == 0 && r.wynik == 0 &&
               r.ukonczone == 0;
    return r.rodzaj >= 1 && r.rodzaj <= 14 && r.uruchomienia >= 1 && r.wynik <= 100 &&
           r.ukonczone <= 1;
}

void ustaw_wynik(TCwInfo& row, int result, bool finished) {
    row.data = data_wiersza();
    row.wynik = static_cast<uint8_t>(std::clamp(result, 0, 100));
    row.ukonczone = finished ? 1 : 0;
}

// The holes go, the order kept: the write would drop them anyway, and the
// table is full only when the rows kept fill it.
void usun_dziury() {
    ile_cw_info = static_cast<int>(
        std::remove_if(tab_cw_info.begin() + 1, tab_cw_info.begin() + 1 + ile_cw_info,
                       [](const TCwInfo& row) { return row.nazwa.empty(); }) -
        (tab_cw_info.begin() + 1));
}

} // namespace

bool wiersz_statystyk_mozliwy(const unsigned char* p) {
    return wiersz_mozliwy(p, TCwInfo::decode(p));
}

void TCwInfo::encode(unsigned char* p) const {
    std::memset(p, 0, ROZMIAR);
    put_short_string(p + 0, nazwa, POLE_NAZWY);
    put_short_string(p + 26, tytul, POLE_TYTULU);
    os::le::put_u8(p + 92, rodzaj);
    os::le::put_u8(p + 93, kierunek);
    os::le::put_u8(p + 94, kategoria);
    os::le::put_f64(p + 96, data);
    os::le::put_u8(p + 104, wynik);
    os::le::put_i32(p + 108, uruchomienia);
    os::le::put_u8(p + 112, ukonczone);
    put_short_string(p + 113, dzial, POLE_DZIALU);
}

TCwInfo TCwInfo::decode(const unsigned char* p) {
    TCwInfo r;
    r.nazwa = get_short_string(p + 0, POLE_NAZWY);
    r.tytul = get_short_string(p + 26, POLE_TYTULU);
    r.rodzaj = os::le::get_u8(p + 92);
    r.kierunek = os::le::get_u8(p + 93);
    r.kategoria = os::le::get_u8(p + 94);
    r.data = os::le::get_f64(p + 96);
    r.wynik = os::le::get_u8(p + 104);
    r.uruchomienia = os::le::get_i32(p + 108);
    r.ukonczone = os::le::get_u8(p + 112);
    r.dzial = get_short_string(p + 113, POLE_DZIALU);
    return r;
}

std::string plik_statystyk() {
    return sciezka_usera + kod_zestawu;
}

void wyczysc_statystyki() {
    stan_statystyk = {};
}

bool czytaj_statystyki() {
    ile_cw_info = 0;
    const std::string plik = plik_statystyk();
    std::string bytes;
    if (!stan_statystyk.plik.wczytaj(plik, bytes)) return false;
    const size_t wiersze = bytes.size() / TCwInfo::ROZMIAR;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // A row no writer makes is left out: its rewrite would pass garbage for
    // results. So are a part row and the rows beyond the limit.
    size_t pominiete = bytes.size() % TCwInfo::ROZMIAR != 0 ? 1 : 0;
    size_t ponad = 0;
    for (size_t n = 0; n < wiersze; ++n) {
        const TCwInfo row = TCwInfo::decode(p + n * TCwInfo::ROZMIAR);
        if (!wiersz_mozliwy(p + n * TCwInfo::ROZMIAR, row))
            ++pominiete;
        else if (ile_cw_info < max_cw_info)
            tab_cw_info[++ile_cw_info] = row;
        else
            ++ponad;
    }
    if (pominiete + ponad == 0) return true;
    // Nothing restores this file and every run writes it: the original goes
    // aside and the learner goes on with the rows that were read.
    const std::string poczatek =
        ponad > 0 ? os::pl("Błąd [max_cw_info] ! Plik statystyk ") + os::path_text(plik) +
                        os::pl(" ma więcej wierszy, niż program może zapisać (") +
                        IntToStr(max_cw_info) + ")."
                  : os::pl("Plik statystyk ") + os::path_text(plik) + os::pl(" jest uszkodzony.");
    core::show_info(poczatek + os::pl(" Pominięte wiersze: ") +
                    IntToStr(static_cast<int>(pominiete + ponad)) +
                    os::pl("; wyniki z nich nie zostały wczytane.") +
                    stan_statystyk.plik.zachowaj_uszkodzony());
    return stan_statystyk.plik.zapis_dozwolony();
}

bool zapisz_statystyki() {
    std::string out;
    unsigned char buf[TCwInfo::ROZMIAR];
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= ile_cw_info; ++i) {
            const TCwInfo& row = tab_cw_info[i];
            if (row.nazwa.empty() || wlasne(row.nazwa) != (pass == 1)) continue;
            row.encode(buf);
            out.append(reinterpret_cast<const char*>(buf), sizeof buf);
        }
    }
    return stan_statystyk.plik.zapisz(out);
}

void zaloz_statystyki() {
    ile_cw_info = 0;
    bool zgloszono = false;
    for (const std::string& line : linie_cwiczen()) {
        TCwInfo row;
        if (!wiersz_wbudowany(line, row, zgloszono)) continue;
        if (ile_cw_info >= max_cw_info) {
            blad_pelnej_tabeli();
            break;
        }
        tab_cw_info[++ile_cw_info] = row;
    }
}

int uzupelnij_statystyki() {
    if (!stan_statystyk.plik.zapis_dozwolony()) return 0;
    std::vector<std::string> lines;
    try {
        lines = linie_cwiczen();
    } catch (const core::FileError& e) {
        core::show_info(e.what());
        return 0;
    }
    std::unordered_set<std::string> sa;
    for (int i = 1; i <= ile_cw_info; ++i)
        sa.insert(tab_cw_info[i].nazwa);
    int dodane = 0;
    bool zgloszono = false;
    for (const std::string& line : lines) {
        TCwInfo row;
        if (!wiersz_wbudowany(line, row, zgloszono) || !sa.insert(row.nazwa).second) continue;
        if (ile_cw_info >= max_cw_info) {
            blad_pelnej_tabeli();
            break;
        }
        tab_cw_info[++ile_cw_info] = row;
        ++dodane;
    }
    return dodane;
}

bool dodaj_cwiczenia_usera() {
    usun_dziury();
    std::unordered_map<std::string, bool> widziane; // own names: seen in the list
    for (int i = 1; i <= ile_cw_info; ++i)
        if (wlasne(tab_cw_info[i].nazwa)) widziane.emplace(tab_cw_info[i].nazwa, false);

    // An unreadable list must not pass for an empty one: every own exercise
    // would lose its rows.
    std::vector<std::string> lines;
    if (!linie_cwiczen_usera(lines)) return false;
    // A line that is no exercise line at all (cut short, overwritten): the
    // list is damaged, and the rows of the exercises it lacks are kept.
    const bool uszkodzona = lista_uszkodzona(lines);
    // A list missing or emptied is no list of what the learner kept: the
    // rows stay (deleting an exercise in the chooser removes its own rows).
    const bool pusta = std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
        return wlasne(klucz_cwiczenia(pole_linii(l, 2))) && ile_rownosci(l) >= 3;
    });
    // A damaged list is said to be damaged, not to be empty or missing.
    if (pusta && !uszkodzona && !widziane.empty())
        core::show_info(os::pl("Lista ćwiczeń użytkownika ") + os::path_text(plik_cwiczen_usera()) +
                        os::pl(" jest pusta lub jej brak. Wyniki ćwiczeń użytkownika zostają "
                               "zachowane."));
    if (uszkodzona)
        core::show_info(os::pl("Lista ćwiczeń użytkownika ") + os::path_text(plik_cwiczen_usera()) +
                        os::pl(" jest uszkodzona. Wyniki ćwiczeń, których w niej brak, zostają "
                               "zachowane. Lista pozostanie bez zmian, ćwiczenia nie będą w niej "
                               "zapisywane."));
    bool ok = true;
    bool zgloszono = false;
    for (const std::string& line : lines) {
        // Only names beginning with "2" are own exercises; another name would
        // be added again at every login.
        const std::string name = klucz_cwiczenia(pole_linii(line, 2));
        if (!wlasne(name) || !linia_cwiczenia_usera(line) || !nazwa_wiersza(name)) continue;
        auto it = widziane.find(name);
        if (it != widziane.end()) {
            it->second = true;
            continue;
        }
        TCwInfo row = nowy_wiersz(name, pole_linii(line, 3), CW_USERA);
        if (!opisz_nazwe(row, zgloszono, plik_cwiczen_usera())) continue;
        if (ile_cw_info >= max_cw_info) {
            if (ok) blad_pelnej_tabeli();
            ok = false;
            continue;
        }
        tab_cw_info[++ile_cw_info] = row;
        widziane.emplace(name, true);
    }

    for (int i = 1; i <= ile_cw_info && !uszkodzona && !pusta; ++i) {
        TCwInfo& row = tab_cw_info[i];
        auto it = widziane.find(row.nazwa);
        if (it != widziane.end() && !it->second) {
            row.nazwa.clear();
            row.dzial.clear();
        }
    }
    return zapisz_statystyki() && ok;
}

bool usun_statystyki_cwiczenia(const std::string& name) {
    const std::string key = klucz_cwiczenia(name);
    if (key.empty()) return false;
    for (int i = 1; i <= ile_cw_info; ++i) {
        TCwInfo& row = tab_cw_info[i];
        if (row.nazwa != key) continue;
        row.nazwa.clear();
        row.dzial.clear();
    }
    return zapisz_statystyki();
}

bool zapisz_wynik(int result, const std::string& name, int kind, int direction, bool finished) {
    const std::string key = klucz_cwiczenia(name);
    // Only an exercise type's run in direction 0 makes a run row.
    if (key.empty() || kind < 1 || kind > 14 || direction != 0) return false;

    for (int i = ile_cw_info; i >= 1; --i) {
        TCwInfo& row = tab_cw_info[i];
        if (row.nazwa == key && row.rodzaj == kind && row.kierunek == direction) {
            ustaw_wynik(row, result, finished);
            // The count comes from the file: it must not wrap at its top.
            if (row.uruchomienia < std::numeric_limits<int32_t>::max()) ++row.uruchomienia;
            return true;
        }
    }

    usun_dziury();

    int first = 0;
    for (int i = 1; i <= ile_cw_info && first == 0; ++i)
        if (tab_cw_info[i].nazwa == key) first = i;
    if (first == 0) return false;

    // The exercise's rows go to the end of the table unless they end it already.
    int moved = 0;
    if (first != ile_cw_info && tab_cw_info[ile_cw_info].nazwa != key)
        while (first + moved <= ile_cw_info && tab_cw_info[first + moved].nazwa == key)
            ++moved;
    const TCwInfo& last = moved > 0 ? tab_cw_info[first + moved - 1] : tab_cw_info[ile_cw_info];
    const bool new_row = last.rodzaj < CW_SLOWKA;
    if (new_row && ile_cw_info >= max_cw_info) {
        core::show_info(os::pl("Błąd [max_cw_info] ! Tabela wyników jest pełna: wynik ćwiczenia ") +
                        core::cytat(key) + " (" + nazwa_cwiczenia(kind) +
                        os::pl(") nie został zapisany."));
        return false;
    }
    std::rotate(tab_cw_info.begin() + first, tab_cw_info.begin() + first + moved,
                tab_cw_info.begin() + 1 + ile_cw_info);

    if (new_row) {
        const TCwInfo& prev = tab_cw_info[ile_cw_info];
        TCwInfo row;
        row.nazwa = prev.nazwa;
        row.tytul = prev.tytul;
        row.kategoria = prev.kategoria;
        row.dzial = prev.dzial;
        tab_cw_info[++ile_cw_info] = row;
    }
    TCwInfo& row = tab_cw_info[ile_cw_info];
    row.rodzaj = static_cast<uint8_t>(kind);
    row.kierunek = static_cast<uint8_t>(direction);
    ustaw_wynik(row, result, finished);
    row.uruchomienia = 1;
    return true;
}

std::string opis_statystyki(const std::string& name) {
    const std::string key = klucz_cwiczenia(name);
    std::string out;
    for (int i = 1; i <= ile_cw_info; ++i) {
        const TCwInfo& row = tab_cw_info[i];
        if (key.empty() || row.nazwa != key) continue;
        out += "- " + nazwa_cwiczenia(row.rodzaj);
        if (row.uruchomienia >= 1) {
            out += ", ostatnio: " + os::format_date_time(row.data) +
                   ", uruchomienia: " + IntToStr(row.uruchomienia) +
                   ", wynik: " + IntToStr(row.wynik) + " %";
            if (row.ukonczone != 1) out += ", (przerwano!)";
        }
        out += "\r";
    }
    return out;
}

int wolne_wiersze_statystyki() {
    int w_uzyciu = 0;
    for (int i = 1; i <= ile_cw_info; ++i)
        if (!tab_cw_info[i].nazwa.empty()) ++w_uzyciu;
    return max_cw_info - w_uzyciu;
}

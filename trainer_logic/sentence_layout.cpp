/*
 * Turns text into tokens and places them on lines by measured width, for the plain or marked
 * sentence frame and for the gap sentence with typing boxes. Both layouts tokenize through
 * tokeny_tekstu, measure through the caller's MiernikTekstu and return positions plus a line
 * count. Nothing is painted here; the window draws the returned words and boxes.
 */
#include "trainer_logic/sentence_layout.h"

#include <algorithm>

#include "core/text.h"

namespace {

constexpr int LEWY_MARGINES = 2;

bool znak_bez_odstepu(const std::string& t) {
    return t == "," || t == ";" || t == "!" || t == "." || t == ":";
}

bool kropka_lub_pytajnik(const std::string& t) {
    return t == "." || t == "?";
}

bool znacznik(const std::string& t) {
    return t == "<" || t == ">";
}

} // namespace

// The tokenizer's position and text are shared state that ustaw_tekst resets for each piece, so
// this loop must not be interleaved with other tokenizing. The MAX_TOKENOW cap counts tokens
// across all pieces, so later pieces can be cut off entirely.
std::vector<Slowo> tokeny_tekstu(const os::PartedText& tekst) {
    std::vector<Slowo> t;
    for (const os::TextPart& o : tekst) {
        ustaw_tekst(o.text);
        while (pozycja_tekstu <= static_cast<int>(tekst_do_podzialu.size()) &&
               static_cast<int>(t.size()) < MAX_TOKENOW) {
            std::string s = Trim(nastepne_slowo());
            if (s.empty()) continue;
            Slowo w;
            w.tekst = std::move(s);
            w.charset = o.charset;
            t.push_back(std::move(w));
        }
    }
    return t;
}

UkladZdania Ustaw_zdanie(const os::PartedText& tekst, bool wyroznienie, int szerokosc,
                         const MiernikTekstu& m) {
    UkladZdania u;
    const std::vector<Slowo> t = tokeny_tekstu(tekst);
    // Only the line height uses this charset; each word is measured in its own piece's charset.
    const int charset = tekst.empty() ? 238 : tekst.front().charset;
    u.wysokosc_linii = m.wysokosc(charset);
    // Markers that are not shown take no room; the blank after a word depends
    // on the next word that is shown.
    auto widoczny = [&](size_t k) { return !(wyroznienie && znacznik(t[k].tekst)); };
    int x = LEWY_MARGINES, y = 0;
    // A "<" turns blue on and a ">" turns it off, and both stay hidden. Without `wyroznienie` no
    // marker is hidden, so nothing ever turns blue.
    bool niebieskie = false;
    for (size_t k = 0; k < t.size(); ++k) {
        const Slowo& s = t[k];
        // "@" is handled before visibility, so it breaks the line whether or not markers are
        // shown.
        if (s.tekst == "@") {
            x = LEWY_MARGINES;
            y += u.wysokosc_linii;
            continue;
        }
        if (!widoczny(k)) {
            niebieskie = s.tekst == "<";
            continue;
        }
        const int w = m.szerokosc(s.tekst, s.charset);
        // The first word on a line never wraps, even when it is wider than the frame. Punctuation
        // signs never wrap, so they may pass the frame's width.
        if (x > LEWY_MARGINES && x + w > szerokosc - 4 && !znak_bez_odstepu(s.tekst)) {
            x = LEWY_MARGINES;
            y += u.wysokosc_linii;
        }
        Slowo p = s;
        p.x = x;
        p.y = y;
        p.niebieskie = niebieskie;
        u.slowa.push_back(p);
        x += w;
        // The blank depends on the next visible token, so "word < ," still drops the blank before
        // the comma when the "<" is hidden.
        size_t n = k + 1;
        while (n < t.size() && !widoczny(n))
            ++n;
        // "..." keeps its blank even before a full stop.
        if (n < t.size() && (s.tekst == "..." || !znak_bez_odstepu(t[n].tekst)))
            x += m.szerokosc(" ", s.charset);
    }
    // Lines are counted from the last placed word. For example, with a line height of 18 and the
    // last word at y=36, this gives 36/18+1 = 3. A trailing "@" adds no line.
    u.linie = u.slowa.empty() ? 0 : u.slowa.back().y / u.wysokosc_linii + 1;
    return u;
}

bool ma_luke_do_wpisania(const std::string& tekst) {
    // Charset 238 here only feeds the token split, which does not depend on it.
    const std::vector<Slowo> t = tokeny_tekstu({{tekst, 238}});
    return std::any_of(t.begin(), t.end(), [](const Slowo& s) { return s.tekst == "<"; });
}

UkladLuk Rysuj_odpowiedz(const std::string& tekst, int charset, int szerokosc, int wysokosc_pola,
                         const MiernikTekstu& m) {
    UkladLuk u;
    const std::vector<Slowo> t = tokeny_tekstu({{tekst, charset}});
    u.wysokosc_linii = wysokosc_pola + 1;
    const int odstep = m.szerokosc(" ", charset);

    // What each token is: the markers of the first MAX_LUK gaps with the words
    // between them, or the markers of a later gap, which take no room (its
    // words show as they stand).
    enum Rola { zwykly, otwarcie, wnetrze, zamkniecie, pominiety };
    std::vector<Rola> rola(t.size(), zwykly);
    int luki = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].tekst != "<") continue;
        // A "<" without a closing ">" marks every remaining token as inside the gap. Setting k=n
        // then ends the scan.
        const bool z_polem = luki < MAX_LUK;
        luki += z_polem;
        rola[k] = z_polem ? otwarcie : pominiety;
        size_t n = k + 1;
        for (; n < t.size() && t[n].tekst != ">"; ++n)
            if (z_polem) rola[n] = wnetrze;
        if (n < t.size()) rola[n] = z_polem ? zamkniecie : pominiety;
        k = n;
    }
    // The next token that takes room, for the blank after a word.
    auto nastepny = [&](size_t k) -> const std::string* {
        for (size_t n = k + 1; n < t.size(); ++n)
            if (rola[n] != pominiety) return &t[n].tekst;
        return nullptr;
    };

    // Starting at y=3 puts the first box at y=0, because a box sits 3 pixels above its line.
    int x = LEWY_MARGINES, y = 3;
    int ostatnia_linia = y;
    auto nowa_linia = [&] {
        x = LEWY_MARGINES;
        y += u.wysokosc_linii;
    };
    auto zawin = [&](int w) {
        if (x > LEWY_MARGINES && x + w > szerokosc - 6) nowa_linia();
    };
    for (size_t k = 0; k < t.size(); ++k) {
        const std::string& s = t[k].tekst;
        switch (rola[k]) {
        case pominiety:
        case wnetrze:
            continue;
        case zamkniecie:
            // The closing marker takes 6 pixels, so a box is followed by that space and not by a
            // blank.
            x += 6;
            continue;
        case otwarcie: {
            zawin(SZEROKOSC_LUKI);
            Luka l;
            l.x = x;
            l.y = y - 3;
            for (size_t n = k + 1; n < t.size() && rola[n] == wnetrze; ++n) {
                // A line break inside a gap is dropped from the expected answer, and the gap's
                // words are never placed.
                if (t[n].tekst == "@") continue;
                if (!l.oczekiwana.empty()) l.oczekiwana += ' ';
                l.oczekiwana += t[n].tekst;
            }
            u.luki.push_back(l);
            ostatnia_linia = y;
            x += SZEROKOSC_LUKI;
            continue;
        }
        case zwykly:
            break;
        }
        if (s == "@") {
            nowa_linia();
            continue;
        }
        const int w = m.szerokosc(s, charset);
        // A full stop or question mark keeps its line, and so do the tokens
        // next to one.
        const bool przy_kropce = (k > 0 && kropka_lub_pytajnik(t[k - 1].tekst)) ||
                                 (k + 1 < t.size() && kropka_lub_pytajnik(t[k + 1].tekst));
        if (!kropka_lub_pytajnik(s) && !przy_kropce) zawin(w);
        Slowo p = t[k];
        p.x = x;
        p.y = y;
        u.slowa.push_back(p);
        ostatnia_linia = y;
        x += w;
        const std::string* n = nastepny(k);
        if (n && !n->empty()) {
            const char c = (*n)[0];
            // A blank is skipped only before ', comma, semicolon or full stop. "?" and "!" still
            // get one, and so does a following box's "<".
            if (c != '\'' && c != ',' && c != ';' && c != '.') x += odstep;
        }
    }
    // Here ostatnia_linia follows both words and boxes. With a box height of 20 (line height 21)
    // and the last item at y=45, the count is (45-3)/21+1 = 3.
    u.linie = t.empty() ? 0 : (ostatnia_linia - 3) / u.wysokosc_linii + 1;
    return u;
}

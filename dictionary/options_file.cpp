#include "dictionary/options_file.h"

#include <array>
#include <vector>

#include "core/settings.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/ui_hooks.h"

std::string plik_opcji_slownika() {
    return sciezka_programu + "ustaw_s.txt";
}

OpcjeSzukania czytaj_opcje_slownika(core::PlikUcznia& plik) {
    const OpcjeSzukania domyslne{true, true, false, false};
    std::vector<std::string> lines;
    if (!plik.wczytaj_linie(plik_opcji_slownika(), lines) ||
        plik.stan() == core::PlikUcznia::Stan::nowy)
        return domyslne;
    // The writer writes four lines "1" or "0": as in the learner's settings, a
    // NUL or a text that is not a number is damage, and no option takes
    // another's value. A damaged line keeps its default; in a whole file a
    // line that is missing is off.
    std::array<bool, 4> on = {domyslne.obce, domyslne.polskie, domyslne.cale,
                              domyslne.bez_wielkosci};
    const std::string blad = czytaj_linie_liczb(
        plik.sciezka(), lines, static_cast<int>(on.size()), [&](int n, const std::string& tekst) {
            on[static_cast<size_t>(n - 1)] = na_liczbe(tekst) == 1;
        });
    if (blad.empty())
        for (size_t n = lines.size(); n < on.size(); ++n)
            on[n] = false;
    else
        // Written again at the close: the damaged original goes aside first.
        core::show_info(blad + plik.zachowaj_uszkodzony());
    return {on[0], on[1], on[2], on[3]};
}

bool zapisz_opcje_slownika(core::PlikUcznia& plik, const OpcjeSzukania& o) {
    auto b = [](bool on) { return std::string(on ? "1" : "0"); };
    return plik.zapisz_linie({b(o.obce), b(o.polskie), b(o.cale), b(o.bez_wielkosci)});
}

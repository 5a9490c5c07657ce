// Every repetition record the trainer can write passes the rule the loader
// judges p.b by: the scheduler, the record buttons and their mixes, at the
// edges of their ranges and of the clock. A record the rule refused would be
// called damaged at the next login.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "trainer_logic/record_actions.h"
#include "trainer_logic/scheduler.h"

namespace {

// The day taken as today in every case, on the same scale as the record's dates.
constexpr double DZIS = 45000;

// A record of item 7 with the given count, interval, factor and last day; its first day defaults
// to 100 days before DZIS.
TPowtorka practised(int count, int interval, double factor, double last, double first = DZIS - 100) {
    TPowtorka p;
    p.id = 7;
    p.data_pierwsza = first;
    p.data_ostatnia = last;
    p.ile_powtorzen = count;
    p.interwal = interval;
    p.wspolczynnik = factor;
    return p;
}

// What the import brings with interval 0: no factor, no dates.
TPowtorka imported(int count, double last = 0) {
    // Only the id, the count and the last day are set; every other field keeps the default of
    // TPowtorka.
    TPowtorka p;
    p.id = 7;
    p.ile_powtorzen = count;
    p.data_ostatnia = last;
    return p;
}

// A step is either a run answered right or wrong, passed through Wyznacz_powtorki, or a button
// press applied with zastosuj_akcje; dzis is the day it happens.
struct Step {
    enum { run_right, run_wrong, button } what;
    AkcjaRekordu akcja = AkcjaRekordu::juz_umiem;
    double dzis = DZIS;
};

struct Case {
    const char* name;
    TPowtorka before;
    std::vector<Step> steps;
    // The multiplier handed to the scheduler's settings; one case raises it to 4.0.
    double mnoznik = 1.2;
};

TEST(WrittenRecords, EveryRecordTheTrainerWritesPassesTheLoadersRule) {
    const Step right{Step::run_right}, wrong{Step::run_wrong};
    const Step umiem{Step::button, AkcjaRekordu::juz_umiem}, kosz{Step::button, AkcjaRekordu::do_kosza};
    const Case cases[] = {
        {"new, right", {}, {right}},
        {"new, wrong", {}, {wrong}},
        {"clamped at 1200 and levelled", practised(5, 1000, 2.9, DZIS - 1000), {right}, 4.0},
        {"factor floor", practised(5, 10, 1.0, DZIS - 10), {wrong}},
        {"\"Już umiem!\" on a new item", {}, {umiem, right}},
        {"\"Już umiem!\" on one practised once on an earlier day",
         practised(1, 1, 1.5, DZIS - 3), {umiem, right}},
        {"\"Już umiem!\" on one practised often", practised(4, 30, 2.2, DZIS - 30), {umiem, right}},
        {"the bin on a new item", {}, {kosz, right}},
        {"the bin on one practised often", practised(4, 30, 2.2, DZIS - 30), {kosz, right}},
        {"an imported record practised", imported(3), {wrong}},
        {"an imported record binned", imported(3), {kosz, right}},
        {"\"Już umiem!\" on an imported record of today", imported(3, DZIS), {umiem, right}},
        {"a clock put back", practised(2, 5, 1.5, DZIS + 30, DZIS + 20), {right}},
        {"a clock put forward and back", {}, {right, Step{Step::run_right, {}, DZIS + 400}, right}},
    };
    // In "a clock put back" the last and first days lie 30 and 20 days after today. "A clock put
    // forward and back" runs on DZIS, then on DZIS + 400, then on DZIS again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a base of one item with id 7 at index 1, puts its record at index 1 of the table,
        // and makes a plan holding that one position.
        TBazaSlowek b;
        b.ile_slow = 1;
        b.id_slowa[1] = 7;
        auto tab = std::make_unique<TabelaPowtorek>();
        int ile = 1;
        (*tab)[1] = c.before;
        TUstawieniaPowtorek u;
        u.mnoznik = c.mnoznik;
        std::array<bool, TYPOW_POWTORKI + 1> flagi{};
        TPlan plan;
        plan.ile_w_planie = 1;
        plan.pozycje_planu[1] = 1;
        for (const Step& s : c.steps) {
            TPlanSlowka& w = plan.plan_cwiczenia[1];
            // A button changes the record and the item's plan entry, and is checked only through
            // the run that follows it.
            if (s.what == Step::button) {
                zastosuj_akcje(s.akcja, w, (*tab)[1], flagi, 7, s.dzis);
                continue;
            }
            // A run sets slot 6 of the item's plan, with 1 for right or 2 for wrong in its middle
            // field, but only when that slot's proby is still 0.
            if (w.typ[6].proby == 0) w.typ[6] = {0, s.what == Step::run_right ? 1 : 2, 1};
            Wyznacz_powtorki(plan, b, *tab, ile, u, s.dzis);
            // The plan entry is emptied after each run, so the next step starts from no attempts.
            plan.plan_cwiczenia[1] = {};
            const TPowtorka& r = (*tab)[1];
            // jak_zapisany is the loader's rule; when it refuses a record, the record's fields are
            // printed.
            EXPECT_TRUE(r.jak_zapisany())
                << "count " << r.ile_powtorzen << ", interval " << r.interwal << ", previous "
                << r.poprzedni_interwal << ", factor " << r.wspolczynnik << ", dates "
                << r.data_pierwsza << " " << r.data_ostatnia;
        }
    }
}

} // namespace

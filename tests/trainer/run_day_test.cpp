// A run that goes past midnight has one day, the one its plan was made on:
// the record buttons ("Już umiem!", the bin) and the scheduler at the type
// chooser's close date by it, so an item is counted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/os/date_serial.h"
#include "trainer/closing_fixture.h"
#include "trainer/form4.h"
#include "trainer/form8.h"
#include "trainer/small_store.h"
#include "trainer/walk_helpers.h"
#include "trainer/windows.h"
#include "trainer_logic/record_actions.h"
#include "trainer_logic/scheduler.h"

namespace {

using namespace testsupport;

constexpr double DZIEN = 45500; // the day the run starts on

// A record the buttons or the scheduler made on the run's day, counted once.
void policzony_raz(const TPowtorka& r, int interwal) {
    EXPECT_EQ(r.ile_powtorzen, 1);
    EXPECT_DOUBLE_EQ(r.wspolczynnik, 1.5);
    EXPECT_EQ(r.data_pierwsza, DZIEN);
    EXPECT_EQ(r.data_ostatnia, DZIEN);
    EXPECT_EQ(r.interwal, interwal);
    EXPECT_EQ(r.poprzedni_interwal, 0);
}

class DzienSesji : public ::testing::Test {
  protected:
    DzienSesji() { os::set_clock([this] { return teraz; }); }
    ~DzienSesji() override {
        os::set_clock(nullptr);
        wyczysc_sesje();
        tryb_lekcji = 0;
    }

    double teraz = DZIEN + 0.99;
    SmallStore store;
};

TEST_F(DzienSesji, TheSchedulerDatesByTheDayThePlanWasMadeOn) {
    for (int id = 1; id <= 3; ++id)
        store.add(Pozycja(id, 1, "w" + std::to_string(id), "s" + std::to_string(id)));
    tryb_lekcji = 1;
    ile_w_liscie = 3;
    for (int k = 1; k <= 3; ++k)
        lista_cwiczenia[k] = k;
    Plan_sesji();
    EXPECT_EQ(sesja.dzien, DZIEN);

    // Before midnight: "Już umiem!" on the first, the bin on the second, the
    // third answered right in the word primary type.
    const AkcjaRekordu akcje[] = {AkcjaRekordu::juz_umiem, AkcjaRekordu::do_kosza};
    for (int k = 1; k <= 2; ++k)
        zastosuj_akcje(akcje[k - 1], sesja.plan.plan_cwiczenia[k], tab_powtorek[k],
                       flagi_powtorek[k], baza.id_slowa[k], sesja.dzien);
    const int typ = TUstawieniaPowtorek::biezace().typ_slowek;
    sesja.plan.plan_cwiczenia[3].typ[typ] = {0, 1, 1};
    ile_powtorek = 3;

    teraz = DZIEN + 1.02; // the chooser closes after midnight
    Wyznacz_powtorki();
    policzony_raz(tab_powtorek[1], ustawienia.linia[U_JUZ_UMIEM]);
    policzony_raz(tab_powtorek[2], 1);
    EXPECT_EQ(tab_powtorek[2].kosz, 1);
    policzony_raz(tab_powtorek[3], 2);
}

// A clock past the calendar's end dates the run on its last day, so every
// record the run writes is one the next login takes.
TEST_F(DzienSesji, AClockPastTheCalendarDatesTheRunOnItsLastDay) {
    store.add(Pozycja(1, 1, "w1", "s1"));
    tryb_lekcji = 1;
    ile_w_liscie = 1;
    lista_cwiczenia[1] = 1;
    teraz = os::LAST_DAY + 400.5;
    Plan_sesji();
    EXPECT_EQ(sesja.dzien, os::LAST_DAY);
    sesja.plan.plan_cwiczenia[1].typ[TUstawieniaPowtorek::biezace().typ_slowek] = {0, 1, 1};
    ile_powtorek = 1;
    Wyznacz_powtorki();
    EXPECT_TRUE(tab_powtorek[1].jak_zapisany()) << tab_powtorek[1].data_ostatnia;
}

// The type chooser and the exercise window of a lesson, as the trainer has them.
class DzienSesjiOkna : public ClosingFixture {
  protected:
    DzienSesjiOkna() {
        os::set_clock([this] { return teraz; });
        Form5 = form5.get();
        okna.push_back(std::unique_ptr<ui::Window>(Form4 = new TForm4));
        okna.push_back(std::unique_ptr<ui::Window>(Form8 = new TForm8));
        ustawienia.linia[35] = 0; // no statistics box after the exercise
        ustawienia.linia[47] = 1; // the F5 hint was seen
        ustawienia.linia[U_LISTA_SLOWEK] = 0;
    }
    ~DzienSesjiOkna() override {
        os::set_clock(nullptr);
        Form4 = nullptr;
        Form8 = nullptr;
        Form5 = nullptr;
        okna.clear();
        tryb_lekcji = 0;
        wybrany_typ = 0;
    }

    double teraz = DZIEN + 0.99;
    std::vector<std::unique_ptr<ui::Window>> okna;
};

TEST_F(DzienSesjiOkna, RecordButtonsBeforeOrAfterMidnightCountTheItemOnce) {
    struct Case {
        const char* opis;
        double przyciski; // when the buttons are pressed
    } cases[] = {
        {"pressed before midnight", DZIEN + 0.99},
        {"pressed after midnight", DZIEN + 1.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opis);
        tryb_lekcji = 1;
        ile_w_liscie = 2;
        for (int k = 1; k <= 2; ++k) {
            lista_cwiczenia[k] = k;
            tab_powtorek[k] = TPowtorka{};
        }
        std::vector<int> slowka; // items of "Już umiem!", then of the bin
        teraz = DZIEN + 0.99;    // the chooser opens before midnight
        run_modal(*Form8, [&](ui::Window&) {
            ui::set_next_modal_hook([&](ui::Window&) {
                teraz = c.przyciski;
                for (int klawisz : {Qt::Key_J, Qt::Key_T}) {
                    slowka.push_back(Form4->silnik().biezace_slowko());
                    odpowiedz(true);
                    key_click(Form4, klawisz, Qt::ControlModifier);
                }
                for (int n = 0; n < 100 && Form4->isVisible(); ++n)
                    wait_ms(5);
                if (Form4->isVisible()) Form4->close();
            });
            const auto& typy = Form8->typy_wierszy();
            const auto it = std::find(typy.begin(), typy.end(), 6);
            ASSERT_NE(it, typy.end());
            Form8->ListBox1.SetItemIndex(static_cast<int>(it - typy.begin()));
            click(&Form8->B_OK);
            teraz = DZIEN + 1.02; // closed after midnight
            key_click(Form8, Qt::Key_Escape);
        });
        ASSERT_EQ(slowka.size(), 2u);
        policzony_raz(tab_powtorek[slowka[0]], ustawienia.linia[U_JUZ_UMIEM]);
        policzony_raz(tab_powtorek[slowka[1]], 1);
        EXPECT_EQ(tab_powtorek[slowka[1]].kosz, 1);
    }
}

} // namespace

// The user list usr.t: reading, the duplicate check, new IDs and folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "core/startup.h"
#include "core/state.h"
#include "support/temp_dir.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/read_file.h"
#include "shared/users.h"
#include "support/temp_dir.h"

namespace {

// Each test starts with the core state and the user list cleared and the program folder pointed at
// its own temporary folder, so usr.t and any numbered user folders belong to that test alone. The
// destructor removes both fail hooks before clearing again, so a hook set by one test cannot reach
// the next.
class Users : public ::testing::Test {
  protected:
    Users() {
        core::wyczysc_stan();
        wyczysc_userow();
        sciezka_programu = dir.path();
    }
    ~Users() override {
        os::set_atomic_fail_hook({});
        os::set_read_fail_hook({});
        core::wyczysc_stan();
        wyczysc_userow();
    }
    // Writes the given bytes as usr.t and loads them, so the list in memory is exactly what those
    // bytes parse to.
    void lista(const std::string& bytes) {
        dir.write("usr.t", bytes);
        wczytaj_userow();
    }
    testsupport::TempDir dir;
};

TEST_F(Users, LinesThatAreNoUserAreNamedKeptBesideAndWrittenBackAsRead) {
    std::vector<std::string> said;
    core::ui().info = [&](const std::string& t) { said.push_back(t); };
    // Four kinds of line must not be taken as a user: one with no "=", one whose id is not a
    // number, an empty line, and 1 << 20 bytes of 0xB7 with no line end. Only "1=Anna" and "7=
    // Uczeń  " are users, and the latter has its blanks trimmed.
    const std::string damaged =
        os::pl("1=Anna\r\nbez znaku\r\n x2 =Ola\r\n\r\n7=  Uczeń  \r\n") + std::string(1 << 20, '\xb7');
    lista(damaged);
    // Users are counted from index 1, so two users fill id_userow[1] and id_userow[2].
    ASSERT_EQ(ile_userow, 2);
    EXPECT_EQ(id_userow[1], 1);
    EXPECT_EQ(nazwy_userow[1], "Anna");
    EXPECT_EQ(id_userow[2], 7);
    EXPECT_EQ(nazwy_userow[2], os::pl("Uczeń"));
    ASSERT_EQ(said.size(), 1u);
    // The single message names the list followed by a space, and also the path of the copy. The
    // copy holds the bytes exactly as they were read.
    EXPECT_NE(said[0].find(dir.file("usr.t") + " "), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(dir.file("usr.t.uszkodzony")), std::string::npos) << said[0];
    EXPECT_EQ(dir.read("usr.t.uszkodzony"), damaged);

    // A rewrite keeps every line it does not understand, as it was read; the
    // copy made at the start serves.
    ASSERT_EQ(dodaj_usera("Piotr"), WynikDodania::dodany);
    // The new user takes 8, one above the highest id 7. Users are written first in their order,
    // then the kept lines in theirs; the empty line is dropped and the unterminated tail gains
    // "\r\n".
    EXPECT_EQ(dir.read("usr.t"), os::pl("1=Anna\r\n7=Uczeń\r\n8=Piotr\r\nbez znaku\r\n x2 =Ola\r\n") +
                                     std::string(1 << 20, '\xb7') + "\r\n");
    EXPECT_EQ(dir.read("usr.t.uszkodzony"), damaged);
    // The rewrite makes no second copy: none numbered ".2" may appear.
    EXPECT_FALSE(std::filesystem::exists(dir.file("usr.t.uszkodzony.2")));
    // The info hook captures the local vector, so it is reset before the test returns.
    core::reset_ui();
}

TEST_F(Users, AMissingFileGivesAnEmptyList) {
    wczytaj_userow();
    EXPECT_EQ(ile_userow, 0);
    int id = 0;
    // Blanks around the name are dropped and the first id is 1. The missing file is created
    // holding that one CRLF-ended line.
    ASSERT_EQ(dodaj_usera("  Jan ", &id), WynikDodania::dodany);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(dir.read("usr.t"), "1=Jan\r\n");
}

TEST_F(Users, DuplicateNamesAreFoundWithoutCaseAndBlanks) {
    lista(os::pl("1=Uczeń\r\n"));
    // Leading and trailing blanks and letter case, Polish letters included, do not make a name
    // new; a name that only begins the same way, as "Uczennica", does.
    const std::string same[] = {os::pl(" uczeń "), os::pl("UCZEŃ"), os::pl("Uczeń")};
    for (const auto& n : same) {
        SCOPED_TRACE(n);
        EXPECT_EQ(dodaj_usera(n), WynikDodania::istnieje);
    }
    EXPECT_EQ(ile_userow, 1);
    EXPECT_EQ(dodaj_usera(os::pl("Uczennica")), WynikDodania::dodany);
}

TEST_F(Users, TheNewIdFollowsTheHighestAndNamesTheFolder) {
    lista("1=A1\r\n2=B2\r\n7=C7\r\n");
    int id = 0;
    ASSERT_EQ(dodaj_usera("Nowy", &id), WynikDodania::dodany);
    // The id is one above the highest in the list, 7 + 1 = 8, not the count plus one, and it names
    // the user's folder under the program folder.
    EXPECT_EQ(id, 8);
    EXPECT_EQ(folder_usera(id), dir.path() + "8/");
}

// A numbered folder holds some learner's data even when usr.t has lost the
// line: a new user never inherits it.
TEST_F(Users, TheNewIdIsAboveEveryNumberedUserFolderToo) {
    // One row per case: the list's bytes, the folders and plain files to create beside it, and the
    // id the first added user must get.
    struct Case {
        const char* list;
        std::vector<std::string> folders, files;
        int id;
    } cases[] = {
        {"1=A\r\n", {}, {}, 2},
        {"", {"1"}, {}, 2},
        {"1=A\r\n", {"12", "abc", "3x"}, {"40"}, 13},
        {"", {"007"}, {}, 8},
    };
    // With folder "1" and an empty list the id is 2. Folders "12", "abc" and "3x" beside a plain
    // file "40" give 13, since only all-digit folders count and files never do. "007" counts as 7
    // and gives 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list + std::to_string(c.id));
        // Each case gets its own empty folder and moves the program folder there, so the folders
        // of one case cannot raise the next case's id.
        testsupport::TempDir fresh;
        sciezka_programu = fresh.path();
        fresh.write("usr.t", c.list);
        for (const auto& f : c.folders)
            std::filesystem::create_directory(fresh.file(f));
        for (const auto& f : c.files)
            fresh.write(f, "a file, not a user");
        wczytaj_userow();
        int id = 0;
        ASSERT_EQ(dodaj_usera("Nowy", &id), WynikDodania::dodany);
        EXPECT_EQ(id, c.id);
    }
}

// The list may have changed since it was shown: the other program adds users too.
TEST_F(Users, AUserTheOtherProgramAddedMeanwhileIsNeitherLostNorTakenTwice) {
    // The list is loaded holding only Anna; then the file is changed behind it, as another program
    // would, and Piotr's folder is made.
    lista("1=Anna\r\n");
    dir.write("usr.t", "1=Anna\r\n2=Piotr\r\n");
    std::filesystem::create_directory(dir.file("2"));
    // The add rereads the file before checking: "piotr" matches Piotr without case, so nothing is
    // written and the list in memory is replaced by the file's.
    EXPECT_EQ(dodaj_usera("piotr"), WynikDodania::istnieje);
    // Nothing added, and the list is the file's: Piotr is there to pick.
    ASSERT_EQ(ile_userow, 2);
    EXPECT_EQ(nazwy_userow[2], "Piotr");
    EXPECT_EQ(dir.read("usr.t"), "1=Anna\r\n2=Piotr\r\n");

    int id = 0;
    ASSERT_EQ(dodaj_usera("Ewa", &id), WynikDodania::dodany);
    // The id follows the file's highest, 2, not the list loaded earlier.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(dir.read("usr.t"), "1=Anna\r\n2=Piotr\r\n3=Ewa\r\n");
    ASSERT_EQ(ile_userow, 3);
    EXPECT_EQ(nazwy_userow[2], "Piotr");
    EXPECT_EQ(nazwy_userow[3], "Ewa");
}

// Two programs adding users at the same time, each its own process.
TEST_F(Users, TwoWritersAtOnceLoseNobodyAndShareNoId) {
    constexpr int each = 12;
    const std::string program = dir.path();
    // Forks a child that execs TRAINER_CHILD with "add-users", the program folder, a name prefix
    // and the count. _exit(127) ends the child when exec fails, so it never runs on inside the
    // test.
    auto spawn = [&](const char* prefix) {
        const pid_t pid = fork();
        if (pid == 0) {
            execl(TRAINER_CHILD, TRAINER_CHILD, "add-users", program.c_str(), prefix,
                  std::to_string(each).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    };
    // Both children are started before either is waited for, so their adds can overlap; each must
    // exit with status 0.
    const pid_t a = spawn("Ala"), b = spawn("Bartek");
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    wczytaj_userow();
    ASSERT_EQ(ile_userow, 2 * each) << dir.read("usr.t");
    std::set<int> ids;
    std::set<std::string> names;
    for (int i = 1; i <= ile_userow; ++i) {
        ids.insert(id_userow[i]);
        names.insert(nazwy_userow[i]);
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(2 * each));
    // The 24 ids are all distinct and the highest is 24. Every name from "Ala1" to "Ala12" and
    // from "Bartek1" to "Bartek12" must also be there.
    EXPECT_EQ(*ids.rbegin(), 2 * each);
    for (int i = 1; i <= each; ++i) {
        EXPECT_TRUE(names.count("Ala" + std::to_string(i))) << i;
        EXPECT_TRUE(names.count("Bartek" + std::to_string(i))) << i;
    }
    EXPECT_TRUE(nadmiarowi_userzy().empty());
}

TEST_F(Users, AFiftyFirstUserIsRefusedAndExtraLinesAreKept) {
    std::string bytes;
    // The file has 52 lines: MAX_USEROW of them become users and the 2 beyond it are held apart by
    // nadmiarowi_userzy, which puts the limit at 50.
    for (int i = 1; i <= 52; ++i)
        bytes += std::to_string(i) + "=u" + std::to_string(i) + "\r\n";
    lista(bytes);
    EXPECT_EQ(ile_userow, MAX_USEROW);
    EXPECT_EQ(nadmiarowi_userzy().size(), 2u);
    // A full list refuses with pelna_lista and leaves the file byte for byte as it was, extra
    // lines included.
    EXPECT_EQ(dodaj_usera("Kolejny"), WynikDodania::pelna_lista);
    EXPECT_EQ(dir.read("usr.t"), bytes);
}

TEST_F(Users, AFailedWriteAddsNobodyAndKeepsTheFile) {
    lista("1=Anna\r\n");
    // The atomic write is made to fail at its rename step. The result is blad_zapisu, Ola does not
    // join the list in memory and usr.t keeps its bytes.
    os::set_atomic_fail_hook([](const std::string& step) { return step == "rename"; });
    EXPECT_EQ(dodaj_usera("Ola"), WynikDodania::blad_zapisu);
    EXPECT_EQ(ile_userow, 1);
    EXPECT_EQ(dir.read("usr.t"), "1=Anna\r\n");
}

TEST_F(Users, AListThatCouldNotBeReadIsNeverRewritten) {
    const std::string bytes = "1=Anna\r\n2=Piotr\r\n";
    dir.write("usr.t", bytes);
    // Every read fails, so the list loads empty. Adding then refuses with blad_odczytu instead of
    // writing a file that would hold Ola alone in place of Anna and Piotr.
    os::set_read_fail_hook([](const std::string&) { return true; });
    wczytaj_userow();
    EXPECT_EQ(ile_userow, 0);
    EXPECT_EQ(dodaj_usera("Ola"), WynikDodania::blad_odczytu);
    EXPECT_EQ(dir.read("usr.t"), bytes);

    // Read again once it can be: the users are back and a new one is added.
    os::set_read_fail_hook({});
    lista(bytes);
    // After a read that works, the new id is 3, above Piotr's 2.
    EXPECT_EQ(dodaj_usera("Ola"), WynikDodania::dodany);
    EXPECT_EQ(dir.read("usr.t"), bytes + "3=Ola\r\n");
}

} // namespace

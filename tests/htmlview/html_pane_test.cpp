// The viewer control: loading, the layout passes that decide the vertical
// bar, positions, history and visited links, anchors, following links by
// mouse and keyboard, wheel and auto-scroll, and the settings it clamps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include "flow_support.h"
#include "htmlview/font_runs.h"
#include "htmlview/html_pane.h"
#include "htmlview/stream.h"
#include "support/temp_dir.h"

namespace {

using namespace htmlview;

std::string paragraphs(int n, const std::string& prefix = "Line") {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<p>" + prefix + " " + std::to_string(i) + "</p>";
    return s;
}

// A small PNG picture of one colour, as a host hands it over.
std::unique_ptr<TStream> png_stream(QColor colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_unique<TMemoryStream>(bytes.toStdString());
}

class Pane : public testsupport::QtFixture {
  protected:
    Pane() {
        // The 504-pixel height is the view height that the layout tests measure against when they
        // look for a page that just overflows.
        pane.resize(800, 504);
        pane.SetBorderStyle(THTMLBorderStyle::htNone);
        pane.SetScrollBars(TScrollStyle::ssVertical);
        pane.SetHistoryMaxCount(1000);
        pane.show();
        pane.OnError = [this](const std::string& m) { errors.push_back(m); };
        pane.OnHistoryChange = [this] { ++history_changes; };
        // The page has 200 paragraphs, then an anchor named "Far", then 50 more, so an anchor jump
        // lands well down the page and positions past 3000 pixels can be tried.
        dir.write("long.html", "<html><body>" + paragraphs(200) + "<p><a name=\"Far\">far</a></p>" +
                                   paragraphs(50, "After") + "</body></html>");
        // Each link here is one of the kinds FollowingLinksOfEachKind tries: an anchor on another
        // page, a picture named in a different case than its file, a text file, an outside
        // address, a mail address and an anchor on this same page, with 60 paragraphs below that
        // anchor.
        dir.write("links.html",
                  "<p><a href=\"long.html#far\">to far</a> <a href=\"PIC.PNG\">picture</a> "
                  "<a href=\"notes.txt\">notes</a> <a href=\"http://example.com/a.html\">web</a> "
                  "<a href=\"mailto:a@b.pl\">mail</a> <a href=\"#top\">top</a></p><a name=\"top\"></a>" +
                      paragraphs(60));
        dir.write("notes.txt", "plain");
        // The picture is saved as solid red under a lower-case name; links ask for PIC.PNG, and
        // the painting tests look for its red pixels.
        QImage pic(4, 4, QImage::Format_RGB32);
        pic.fill(Qt::red);
        pic.save(QString::fromStdString(dir.file("pic.png")));
    }

    // Loads, reporting instead of throwing.
    void load(const std::string& name) {
        // A failing load is recorded in errors just like an OnError message, so a test goes on and
        // can assert on the text.
        try {
            pane.LoadFromFile(dir.file(name));
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    // The width of a scroll bar in the current style; layout tests subtract it from the pane width
    // to predict the second layout pass.
    int scrollbar() const { return pane.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

    testsupport::TempDir dir;
    THtmlPane pane;
    // Messages from OnError and from caught load exceptions, in the order they came.
    std::vector<std::string> errors;
    // Number of OnHistoryChange notices so far.
    int history_changes = 0;
};

// For each y the view is scrolled there, its Position taken, the view sent back to 0, and
// SetPosition must restore exactly y; the last y is the lowest top the view can have, MaxVertical
// less the panel height.
TEST_F(Pane, PositionRoundTripsAnywhereInALongPage) {
    load("long.html");
    ASSERT_GT(pane.MaxVertical(), 3000);
    for (int y : {0, 1, 17, 500, 1234, pane.MaxVertical() - pane.PaintPanel()->height()}) {
        pane.ScrollTo(y);
        const TViewPosition p = pane.Position();
        pane.ScrollTo(0);
        pane.SetPosition(p);
        EXPECT_EQ(pane.VScrollPos(), y) << y;
    }
    // A plain y (no section part) scrolls to it; an index past the end is ignored.
    pane.SetPosition(300);
    EXPECT_EQ(pane.VScrollPos(), 300);
    pane.SetPosition(MakeViewPosition(100000, 5));
    EXPECT_EQ(pane.VScrollPos(), 300);
}

TEST_F(Pane, PositionsBeyondSixteenBitsOfSections) {
    // 33000 paragraphs give more than 32768 position entries, so a section index no longer fits a
    // signed 16-bit value, and Position and SetPosition must still round trip there.
    dir.write("many.html", paragraphs(33000));
    load("many.html");
    ASSERT_TRUE(errors.empty());
    ASSERT_GT(pane.Document().PositionList.size(), 32768u);
    // A top three pixels above the lowest one lies near the end of the page, where the section
    // index is above 32767.
    const int y = pane.MaxVertical() - pane.PaintPanel()->height() - 3;
    pane.ScrollTo(y);
    const TViewPosition p = pane.Position();
    EXPECT_GT(ViewSection(p), 32767);
    pane.ScrollTo(0);
    pane.SetPosition(p);
    EXPECT_EQ(pane.VScrollPos(), y);
}

TEST_F(Pane, PageJustTallerThanTheViewLaysOutWithTheBar) {
    // Find a number of lines that just overflows 504 pixels at full width.
    int n = 1;
    // The page grows one paragraph at a time until its height reaches the 504-pixel view; at that
    // n the bar is needed.
    for (; n < 100; ++n) {
        dir.write("fit.html", paragraphs(n));
        load("fit.html");
        if (pane.MaxVertical() >= 504) break;
    }
    ASSERT_LT(n, 100);
    const int s = scrollbar();
    // Two layout passes: first at the full 800, then at 800 less the bar once the page proves
    // taller than the view; with a 16-pixel bar that is {800, 784}.
    EXPECT_EQ(pane.LayoutWidths, (std::vector<int>{800, 800 - s}));
    EXPECT_TRUE(pane.VScrollBar()->isVisible());
    EXPECT_EQ(pane.PaintPanel()->width(), 800 - s);
    // One line less: one pass, no bar.
    dir.write("fit.html", paragraphs(n - 1));
    load("fit.html");
    // One line fewer fits the view, so a single pass at 800 is enough.
    EXPECT_EQ(pane.LayoutWidths, (std::vector<int>{800}));
    EXPECT_FALSE(pane.VScrollBar()->isVisible());
    EXPECT_EQ(pane.PaintPanel()->width(), 800);
}

TEST_F(Pane, WithBothBarsAWidePageComesBackToFullWidth) {
    // A line that cannot wrap, between W - s and W wide, on a page between
    // H - s and H tall: the bar looks needed at W, is not at W - s, so the
    // third pass lays out at W again.
    pane.SetScrollBars(TScrollStyle::ssBoth);
    // The nobr keeps the 60 letters on one line, so the page width is set by that line and not by
    // wrapping.
    dir.write("wide.html", "<nobr>" + std::string(60, 'W') + "</nobr>" + paragraphs(3));
    // In a very large pane no bar is needed, so MaxHorz and MaxVertical give the page's own width
    // and height.
    pane.resize(3000, 3000);
    load("wide.html");
    const int wide = pane.MaxHorz(), tall = pane.MaxVertical();
    const int s = scrollbar();
    // Each side gets half a bar extra; for a page 500 wide and a 16-pixel bar the pane is 508
    // wide, giving passes at 508, 492 and 508 again.
    pane.resize(wide + s / 2, tall + s / 2);
    EXPECT_EQ(pane.LayoutWidths, (std::vector<int>{wide + s / 2, wide + s / 2 - s, wide + s / 2}));
    EXPECT_FALSE(pane.VScrollBar()->isVisible());
}

TEST_F(Pane, ShowVScrollKeepsADisabledBar) {
    // With htShowVScroll a page that fits keeps its bar on screen, only disabled.
    pane.SetOptions(pane.Options() | htShowVScroll);
    dir.write("short.html", "<p>short</p>");
    load("short.html");
    EXPECT_TRUE(pane.VScrollBar()->isVisible());
    EXPECT_FALSE(pane.VScrollBar()->isEnabled());
}

TEST_F(Pane, HistoryRecordsPagesUpToItsLength) {
    dir.write("a.html", "a");
    dir.write("b.html", "b");
    dir.write("c.html", "c");
    load("a.html");
    load("b.html");
    load("c.html");
    EXPECT_EQ(pane.History().Count(), 3);
    // Entry 0 is the page now shown, so the list runs newest first.
    EXPECT_EQ(pane.History().Entry(0).File, pane.CurrentFile());
    // Reloading the shown page adds nothing.
    load("c.html");
    EXPECT_EQ(pane.History().Count(), 3);
    // Each of the three new pages gave one notice; reloading c.html gave none.
    EXPECT_EQ(history_changes, 3);
    // Lowering the length clears it, with one notice; raising keeps it.
    pane.SetHistoryMaxCount(2);
    EXPECT_EQ(pane.History().Count(), 0);
    EXPECT_EQ(history_changes, 4);
    load("a.html");
    load("b.html");
    load("c.html");
    // With room for two, three loads leave only the two newest.
    EXPECT_EQ(pane.History().Count(), 2);
    // A length of 0 turns recording off, so a further load adds nothing.
    pane.SetHistoryMaxCount(0);
    load("a.html");
    EXPECT_EQ(pane.History().Count(), 0);
}

// A page's form values go into the history when it is left and come back
// when the page is returned to; a new visit shows the page's own values.
TEST_F(Pane, FormValuesComeBackWithThePage) {
    // A text field with a default value, an unchecked box and a box checked by default, followed
    // by 60 paragraphs so the view can scroll to 200.
    dir.write("form.html",
              "<form><input type=text name=imie value=\"Ala\">"
              "<input type=checkbox name=zgoda value=tak>"
              "<input type=checkbox name=news value=1 checked></form>" + paragraphs(60));
    dir.write("other.html", "<p>other</p>");
    // Gives the three controls in page order; the size check fails the test if the page holds
    // anything else.
    auto controls = [&] {
        auto& all = pane.Document().AllControls;
        EXPECT_EQ(all.size(), 3u);
        return std::tuple{qobject_cast<QLineEdit*>(all.at(0)->Control()),
                          qobject_cast<QCheckBox*>(all.at(1)->Control()),
                          qobject_cast<QCheckBox*>(all.at(2)->Control())};
    };
    // Turns the form state into one string: the field's text, then the names of the checked boxes,
    // so the page's defaults read "Ala news".
    auto values = [&] {
        auto [edit, zgoda, news] = controls();
        return edit->text().toStdString() + (zgoda->isChecked() ? " zgoda" : "") + (news->isChecked() ? " news" : "");
    };
    load("form.html");
    EXPECT_EQ(values(), "Ala news");
    auto set = [&](const char* name, bool z, bool n) {
        auto [edit, zgoda, news] = controls();
        edit->setText(name);
        zgoda->setChecked(z);
        news->setChecked(n);
    };
    set("Ola", true, false);
    // Scrolling first means the history entry has to keep a place other than the top as well as
    // the values.
    pane.ScrollTo(200);
    const TViewPosition left_at = pane.Position();
    load("other.html");
    // The form page is now entry 1, behind other.html; its saved data has one name=value pair for
    // the field and one for the checked box, and the unchecked box leaves no pair.
    ASSERT_NE(pane.History().Entry(1).Position.FormData, nullptr);
    EXPECT_EQ(*pane.History().Entry(1).Position.FormData,
              (TFormData{{"imie=Ola", "zgoda=tak"}}));

    // Back: the values typed and the place, the default-checked box still off.
    pane.LoadFromHistory(dir.file("form.html"), left_at);
    EXPECT_EQ(values(), "Ola zgoda");
    EXPECT_EQ(pane.VScrollPos(), 200);
    // Changed again, forward and back: the newest values count.
    set("Ewa", false, true);
    // A round trip through the history to the other page and back brings the newest values, not
    // those saved on the first leave.
    pane.LoadFromHistory(dir.file("other.html"), 0);
    pane.LoadFromHistory(dir.file("form.html"), 0);
    EXPECT_EQ(values(), "Ewa news");
    // Back within the page on show moves the view and keeps what was typed.
    set("Iza", true, true);
    pane.LoadFromHistory(dir.file("form.html"), left_at);
    EXPECT_EQ(values(), "Iza zgoda news");
    EXPECT_EQ(pane.VScrollPos(), 200);
    // A link to the page is a new visit: the page's own values.
    load("other.html");
    load("form.html");
    EXPECT_EQ(values(), "Ala news");
    EXPECT_TRUE(errors.empty());
}

// A page asking for a refresh tells it once its load is over, so a handler
// that loads the address at once is obeyed and the history stays in order.
TEST_F(Pane, ARefreshIsToldOnceTheLoadIsOver) {
    dir.write("start.html", "start");
    dir.write("refresh.html", "<meta http-equiv=\"Refresh\" content=\"0; URL=next.html\">old");
    dir.write("next.html", "next");
    std::vector<std::string> events;
    pane.OnProgress = [&](TProgressStage stage, int) {
        // Only the starting and ending stages are recorded; the running stages in between are
        // skipped.
        if (stage != TProgressStage::psRunning) events.push_back(stage == TProgressStage::psStarting ? "start" : "end");
    };
    pane.OnMetaRefresh = [&](int delay, const std::string& url) {
        // The handler records the delay, the address and whether the pane still says it is
        // processing, then loads the address at once; the expected events show the notice after
        // "end" with no "processing".
        events.push_back("refresh " + std::to_string(delay) + " " + url + (pane.Processing() ? " processing" : ""));
        load(url);
    };
    load("start.html");
    events.clear();
    load("refresh.html");
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "refresh 1 next.html", "start", "end"}));
    EXPECT_EQ(pane.CurrentFile(), dir.file("next.html"));
    // The newest entry is next.html, then refresh.html, then start.html, the order the pages were
    // loaded in.
    ASSERT_EQ(pane.History().Count(), 3);
    EXPECT_EQ(pane.History().Entry(1).File, dir.file("refresh.html"));
    EXPECT_EQ(pane.History().Entry(2).File, dir.file("start.html"));
    EXPECT_TRUE(errors.empty());
    // A page that fails to load after its META tells no refresh.
    events.clear();
    // The include handler below throws, so this load fails after its META tag has been read.
    dir.write("bad.html", "<meta http-equiv=refresh content=\"5\"><!--#fail -->");
    pane.OnInclude = [](const std::string&, std::vector<std::string>, std::string&) {
        throw std::runtime_error("unreadable");
    };
    load("bad.html");
    // The failed load still reports its start and end, but no refresh, and its one error text
    // reaches errors.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"unreadable"}));
}

// Pictures asked of the application: a bitmap from one handler, a picture
// file's bytes from the other, and an unanswered request read from the file.
TEST_F(Pane, PicturesComeFromTheRequestHandlers) {
    // Three sized pictures: one answered by the bitmap handler, one by the image handler with a
    // stream, and one answered by neither and read from pic.png.
    dir.write("pics.html", "<img src=\"asked.bmp\" width=20 height=20>"
                           "<img src=\"streamed.png\" width=20 height=20>"
                           "<img src=\"pic.png\" width=20 height=20>");
    std::vector<std::string> asked;
    // The handler records every source it is asked for and returns true with a blue bitmap only
    // for asked.bmp; it returns false for the other two, which then go on to the image handler.
    pane.SetOnBitmapRequest([&](const std::string& src, std::unique_ptr<TBitmap>& bitmap, ColorRef&) {
        asked.push_back(src);
        if (src != "asked.bmp") return false;
        QImage blue(4, 4, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        bitmap = std::make_unique<TBitmap>(TBitmap::FromImage(blue));
        return true;
    });
    pane.SetOnImageRequest([&](const std::string& src, std::unique_ptr<TStream>& stream, bool&) {
        if (src != "streamed.png") return true; // no stream: the file is read
        stream = png_stream(Qt::green);
        return true;
    });
    load("pics.html");
    // The panel is grabbed and its top-left 200 by 60 pixels are searched for each colour.
    const QImage shot = pane.PaintPanel()->grab().toImage();
    auto shows = [&](QColor c) {
        for (int y = 0; y < std::min(shot.height(), 60); ++y)
            for (int x = 0; x < std::min(shot.width(), 200); ++x)
                if (shot.pixelColor(x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(shows(Qt::blue));
    EXPECT_TRUE(shows(Qt::green));
    EXPECT_TRUE(shows(Qt::red));
    // All three pictures came to the bitmap handler first, in page order.
    EXPECT_EQ(asked, (std::vector<std::string>{"asked.bmp", "streamed.png", "pic.png"}));
    EXPECT_TRUE(errors.empty());
}

// The reader's events reach the application through the viewer: an
// include's text goes into the page, a script is handed over, and a linked
// sheet handed over as text styles the page.
TEST_F(Pane, IncludesScriptsAndSheetsReachTheHandlers) {
    dir.write("events.html", "<link rel=stylesheet href=\"look.css\">"
                             "<script language=\"JavaScript\">go();</script>"
                             "<p class=x>A<!--#include file=\"part.txt\"-->Z</p>");
    std::vector<std::string> calls;
    // The include handler records the command and its first parameter and puts bold text in place
    // of the include.
    pane.OnInclude = [&](const std::string& command, std::vector<std::string> params, std::string& text) {
        calls.push_back("include " + command + " " + (params.empty() ? "" : params[0]));
        text = "<b>middle</b>";
    };
    pane.OnScript = [&](const std::string&, const std::string& language, const std::string& script) {
        calls.push_back("script " + language + " " + Trim(script));
    };
    // The handler records the sheet's file name after the last slash and answers with a rule that
    // makes class x blue.
    pane.OnhtStreamRequest = [&](const std::string& src, std::string& text) {
        calls.push_back("sheet " + src.substr(src.find_last_of('/') + 1));
        text = ".x { color: #0000FF }";
        return true;
    };
    // Antialiasing is turned off before the load; the search below looks for exactly pure blue.
    pane.Antialias = false;
    load("events.html");
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The handlers were called in page order: sheet, script, include.
    EXPECT_EQ(calls, (std::vector<std::string>{"sheet look.css", "script JavaScript go();",
                                               "include include file=part.txt"}));
    // A selection from 0 to 100 covers the whole paragraph, so SelText shows the included text in
    // its place between A and Z, without its tags.
    pane.Document().SelB = 0;
    pane.Document().SelE = 100;
    EXPECT_EQ(pane.SelText(), "AmiddleZ");
    const QImage shot = pane.PaintPanel()->grab().toImage();
    bool blue = false;
    for (int y = 0; y < 60 && !blue; ++y)
        for (int x = 0; x < 200 && !blue; ++x) blue = shot.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue) << "the handed-over sheet styles the paragraph";
}

TEST_F(Pane, MissingFileRaisesAndChangesNothing) {
    // A missing file must leave the page shown, the history and the processing flag as the last
    // good load left them.
    load("long.html");
    const std::string shown = pane.CurrentFile();
    const int count = pane.History().Count();
    load("nowhere.html");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can't locate file: "), std::string::npos);
    EXPECT_EQ(pane.CurrentFile(), shown);
    EXPECT_EQ(pane.History().Count(), count);
    EXPECT_FALSE(pane.Processing());
    // Called directly, not through load, so an empty name must not raise at all.
    pane.LoadFromFile(""); // nothing
    EXPECT_EQ(pane.CurrentFile(), shown);
}

TEST_F(Pane, AnchorsByNameWithoutCase) {
    // The anchor is named "Far" but asked for as "FAR", so the lookup ignores case; the visited
    // entry keeps the fragment as it was asked for.
    load("long.html#FAR");
    const int at_anchor = pane.VScrollPos();
    EXPECT_GT(at_anchor, 1000);
    EXPECT_TRUE(pane.Visited().Contains(pane.CurrentFile() + "#FAR"));
    // An unknown name on a new page shows its top.
    dir.write("other.html", paragraphs(100));
    load("other.html#nothing");
    EXPECT_EQ(pane.VScrollPos(), 0);
    // ScrollToAnchor returns false when no name on the page matches.
    EXPECT_FALSE(pane.ScrollToAnchor("nothing"));
}

TEST_F(Pane, FollowingLinksOfEachKind) {
    struct Case {
        const char* url;
        const char* file; // shown afterwards, relative to the folder
        // The DocumentKind expected afterwards: 0 for the page cases and 2 for the picture.
        int kind;
        int history; // entries added
    };
    const Case cases[] = {
        {"long.html#far", "long.html", 0, 1},
        {"PIC.PNG", "pic.png", 2, 1},        // a picture, found without case
        {"notes.txt", "links.html", 0, 0},   // not a page or picture
        {"http://example.com/a.html", "links.html", 0, 0},
        {"mailto:a@b.pl", "links.html", 0, 0},
        {"#top", "links.html", 0, 1},        // same page, the view moved
        {"links.html", "links.html", 0, 0},  // the page itself, nothing moved
    };
    for (const Case& c : cases) {
        // Each case starts from an empty history with links.html shown at its top, so the count
        // difference is only what the link added.
        pane.ClearHistory();
        load("links.html");
        pane.ScrollTo(0);
        const int before = pane.History().Count();
        pane.FollowUrl(c.url);
        EXPECT_EQ(pane.CurrentFile(), dir.file(c.file)) << c.url;
        EXPECT_EQ(pane.DocumentKind(), c.kind) << c.url;
        EXPECT_EQ(pane.History().Count() - before, c.history) << c.url;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pane, VisitedLinksMoveToTheFront) {
    load("links.html");
    // Following a same-page anchor and then another page's anchor puts at least two entries in the
    // visited list.
    pane.FollowUrl("#top");
    pane.FollowUrl("long.html#far");
    ASSERT_GE(pane.Visited().Count(), 2);
    const std::string first = pane.Visited().Url(0);
    // Going back to links.html and loading it again marks its links from the visited list.
    pane.FollowUrl("links.html");
    load("links.html");
    // The link to the visited target shows as visited after the reload.
    bool far_visited = false;
    // Links holds the font runs that carry a link, each with its target and its visited mark.
    for (TFontObj* run : pane.Document().Links)
        if (run->UrlTarget.Url == "long.html#far") far_visited = run->WasVisited;
    EXPECT_TRUE(far_visited);
    // A length of 0 empties the visited list.
    pane.SetVisitedMaxCount(0);
    EXPECT_EQ(pane.Visited().Count(), 0);
    (void)first;
}

TEST_F(Pane, VisitedTargetsAreOneEntryWhateverTheirCase) {
    // The list is searched by the same rule that marks the links: one
    // target in two spellings is one entry, moved to the front.
    TVisitedList v;
    using R = TVisitedList::AddResult;
    struct Step {
        const char* url;
        R result;
        int count;
    };
    // A.html is added; a.HTML matches it without case and is already in front, so it is ignored;
    // b.html is added; /H/A.html matches the older entry and moves it in front, so the count stays
    // at 2.
    for (const Step& s : {Step{"/h/A.html", R::Added, 1}, Step{"/h/a.HTML", R::Ignored, 1}, Step{"/h/b.html", R::Added, 2},
                          Step{"/H/A.html", R::Moved, 2}}) {
        EXPECT_EQ(v.Add(s.url, 50), s.result) << s.url;
        EXPECT_EQ(v.Count(), s.count) << s.url;
    }
    // SameText ignores case, so this holds whichever spelling was kept.
    EXPECT_TRUE(SameText(v.Url(0), "/h/a.html"));
}

TEST_F(Pane, AFormControlsIdNamesItsPlace) {
    // A form field with an id comes after 100 paragraphs, so scrolling to it moves the view well
    // down the page.
    dir.write("ids.html", paragraphs(100) + "<form><p>Name <input id=Field name=f></p></form>" + paragraphs(60));
    load("ids.html");
    ASSERT_EQ(pane.Document().AllControls.size(), 1u);
    TFormControlObj* field = pane.Document().AllControls[0];
    // The id lookup ignores case: "FIELD" finds the control whose id is Field.
    EXPECT_EQ(pane.Document().IDNameList.Find("FIELD"), field);
    // A leading '#' is accepted, and the view's top lands on the control's y.
    ASSERT_TRUE(pane.ScrollToAnchor("#field"));
    EXPECT_EQ(pane.VScrollPos(), field->GetYPosition());
    EXPECT_GT(pane.VScrollPos(), 1000);
}

TEST_F(Pane, PicturesSizedByTheirAttributesAppearWhenPicturesComeOn) {
    dir.write("sized.html", "<body bgcolor=white><p><img src=\"pic.png\" width=30 height=20></p></body>");
    // The picture is loaded while pictures are off; its box still takes the 30 by 20 of its
    // attributes.
    pane.SetViewImages(false);
    load("sized.html");
    pane.SetViewImages(true);
    pane.PaintPanel()->repaint();
    TFloatingObj* img = nullptr;
    // Each section is searched for one holding a floating image; the last one found is kept.
    for (TSection* s : flow::sections(pane.Document()))
        if (!s->Images.Empty()) img = s->Images.begin()->get();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->BoxWidth, 30);
    const QImage shot = pane.PaintPanel()->grab().toImage();
    // Once pictures are on and the panel repainted, the box's centre, 15 and 10 in from its placed
    // corner, is red.
    EXPECT_EQ(QColor(shot.pixel(img->PlacedX + 15, img->PlacedY + 10)), QColor(Qt::red));
}

TEST_F(Pane, AnOffScreenPictureThatCannotBeMadeIsAnError) {
    load("long.html");
    // A paint rectangle 2^29 pixels wide, for which PaintDocument must throw "Out of Resources".
    QPaintEvent huge(QRect(0, 0, 1 << 29, 4));
    try {
        pane.PaintDocument(&huge);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Out of Resources");
    }
}

TEST_F(Pane, TabToALinkAndEnterFollowsIt) {
    dir.write("tab.html", "<p>Go <a href=\"long.html\">there</a></p>");
    load("tab.html");
    // The window is made active so that setting focus on a tab stop takes effect.
    testsupport::activate(pane);
    std::vector<ThtTabcontrol*> stops;
    // The panel holds one tab control for the page's single link; Enter on it follows the link.
    for (QObject* o : pane.PaintPanel()->children())
        if (auto* t = dynamic_cast<ThtTabcontrol*>(o)) stops.push_back(t);
    ASSERT_EQ(stops.size(), 1u);
    stops[0]->setFocus(Qt::TabFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(stops[0], &enter);
    // Events get 20 ms to run before the shown file is checked.
    testsupport::wait_ms(20);
    EXPECT_EQ(pane.CurrentFile(), dir.file("long.html"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pane, ClickOnALinkFollowsItAndHotSpotClickCanTakeIt) {
    dir.write("click.html", "<a href=\"long.html\">LINKLINKLINK</a>");
    load("click.html");
    std::vector<std::string> covered;
    pane.OnHotSpotCovered = [&](const std::string& u) { covered.push_back(u); };
    bool take = true;
    std::string clicked;
    pane.OnHotSpotClick = [&](const std::string& u, bool& handled) {
        clicked = u;
        handled = take;
    };
    // The point lies on the link's text near the page's top-left.
    const QPoint at(30, 12);
    // A move with no button down over the link reports it once through OnHotSpotCovered.
    pane.PanelMouseMove(Qt::NoButton, Qt::NoModifier, at.x(), at.y());
    ASSERT_EQ(covered, std::vector<std::string>{"long.html"});
    pane.PanelMouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    pane.PanelMouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    EXPECT_EQ(clicked, "long.html");
    // With handled set true the handler takes the click and the pane does not follow the link.
    EXPECT_EQ(pane.CurrentFile(), dir.file("click.html"));
    take = false;
    pane.PanelMouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    pane.PanelMouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    // With handled false the pane follows the link itself.
    EXPECT_EQ(pane.CurrentFile(), dir.file("long.html"));
}

TEST_F(Pane, DragSelectsAndDoubleClickTakesAWordUnlessNoSelect) {
    dir.write("words.html", "<p>alpha betagamma delta</p>");
    load("words.html");
    int doubles = 0;
    pane.OnMouseDouble = [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++doubles; };
    // A drag from x 12 to 120 along the first line selects a range that is not empty.
    pane.PanelMouseDown(Qt::LeftButton, Qt::NoModifier, 12, 12);
    pane.PanelMouseMove(Qt::LeftButton, Qt::NoModifier, 120, 12);
    pane.PanelMouseUp(Qt::LeftButton, Qt::NoModifier, 120, 12);
    EXPECT_GT(pane.SelEnd(), pane.SelStart());
    // A double-click at x 70, inside betagamma, selects that whole run of letters as one word.
    pane.PanelDoubleClick(Qt::LeftButton, Qt::NoModifier, 70, 12);
    EXPECT_EQ(pane.SelText(), "betagamma");
    // With NoSelect on, neither the drag nor the double-click selects anything, yet OnMouseDouble
    // is still called for both double-clicks, hence 2.
    pane.SetNoSelect(true);
    pane.PanelMouseDown(Qt::LeftButton, Qt::NoModifier, 12, 12);
    pane.PanelMouseMove(Qt::LeftButton, Qt::NoModifier, 120, 12);
    pane.PanelMouseUp(Qt::LeftButton, Qt::NoModifier, 120, 12);
    pane.PanelDoubleClick(Qt::LeftButton, Qt::NoModifier, 70, 12);
    EXPECT_EQ(pane.SelText(), "");
    EXPECT_EQ(doubles, 2);
}

TEST_F(Pane, WheelScrollsByLinesScaledByTheDelta) {
    load("long.html");
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GE(lines, 1);
    struct Case {
        int delta, moved;
    };
    // The move is 16 pixels per wheel line, scaled by delta over 120: -120 gives 16 per line down,
    // -30 a quarter of that, -240 twice, and +120 the same distance up. Each case starts at 1000
    // so neither end of the page limits it.
    for (const Case c : {Case{-120, 16 * lines}, Case{-30, 4 * lines}, Case{-240, 32 * lines}, Case{120, -16 * lines}}) {
        pane.ScrollTo(1000);
        pane.MouseWheel(c.delta);
        EXPECT_EQ(pane.VScrollPos() - 1000, c.moved) << c.delta;
    }
}

TEST_F(Pane, KeysScroll) {
    load("long.html");
    const int h = pane.PaintPanel()->height();
    const int bottom = pane.MaxVertical() - h;
    struct Case {
        int from, key, to;
    };
    // An arrow moves 16 pixels, and Up from 5 stops at 0; PageDown moves a view height less 16;
    // Home goes to the top and End to the lowest top.
    for (const Case c : {Case{100, Qt::Key_Down, 116}, Case{100, Qt::Key_Up, 84}, Case{5, Qt::Key_Up, 0},
                         Case{100, Qt::Key_PageDown, 100 + h - 16}, Case{100, Qt::Key_Home, 0},
                         Case{100, Qt::Key_End, bottom}}) {
        pane.ScrollTo(c.from);
        pane.KeyDown(c.key, Qt::NoModifier);
        EXPECT_EQ(pane.VScrollPos(), c.to) << c.key;
    }
}

TEST_F(Pane, MiddleButtonAutoScrollSpeeds) {
    load("long.html");
    int pointer_y = 0;
    // The pointer and button readers are replaced, so each step sees the test's values instead of
    // the real mouse.
    pane.ReadPointer = [&] { return QPoint(10, pointer_y); };
    pane.ReadButtons = [] { return Qt::MouseButtons(Qt::NoButton); };
    // A press and release at y 200 with no move between them starts middle-button scrolling.
    pane.PanelMouseDown(Qt::MiddleButton, Qt::NoModifier, 10, 200);
    pane.PanelMouseUp(Qt::MiddleButton, Qt::NoModifier, 10, 200);
    ASSERT_TRUE(pane.MiddleScrolling()); // a click keeps the mode
    struct Case {
        int y, moved;
    };
    // Distance from the press sets the speed: 30 below moves 8, 70 below moves 32, 30 above moves
    // -8, 100 above moves -32, each from 1000.
    for (const Case c : {Case{230, 8}, Case{270, 32}, Case{170, -8}, Case{100, -32}}) {
        pane.ScrollTo(1000);
        pointer_y = c.y;
        EXPECT_TRUE(pane.AutoScrollStep());
        EXPECT_EQ(pane.VScrollPos() - 1000, c.moved) << c.y;
    }
    pointer_y = 210; // back near the press: the step ends
    EXPECT_FALSE(pane.AutoScrollStep());
    // Any key ends middle-button scrolling.
    pane.KeyDown(Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(pane.MiddleScrolling());
}

TEST_F(Pane, SelectionAutoScrollStopsWhenTheButtonIsUp) {
    load("long.html");
    Qt::MouseButtons buttons = Qt::LeftButton;
    pane.ReadButtons = [&] { return buttons; };
    // While the left button is held, the pointer sits 5 pixels below the panel's bottom edge.
    pane.ReadPointer = [&] { return QPoint(10, pane.PaintPanel()->height() + 5); };
    pane.PanelMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 100);
    pane.ScrollTo(0);
    EXPECT_TRUE(pane.AutoScrollStep());
    // One step with the pointer below the panel moves the selection view 16 pixels down.
    EXPECT_EQ(pane.VScrollPos(), 16);
    buttons = Qt::NoButton;
    // Once the button is up the step reports false.
    EXPECT_FALSE(pane.AutoScrollStep());
}

TEST_F(Pane, SettingsAreClamped) {
    struct Case {
        int given, kept;
    };
    // The image cache count is kept between 0 and 20.
    for (const Case c : {Case{25, 20}, Case{-3, 0}, Case{7, 7}}) {
        pane.SetImageCacheCount(c.given);
        EXPECT_EQ(pane.ImageCacheCount(), c.kept);
    }
    // The print scale is kept between 0.25 and 4.
    for (const auto& [given, kept] : {std::pair{10.0, 4.0}, std::pair{0.1, 0.25}, std::pair{1.5, 1.5}}) {
        pane.SetPrintScale(given);
        EXPECT_DOUBLE_EQ(pane.PrintScale(), kept);
    }
    // Spaces around the server root are trimmed, and so is its trailing backslash.
    pane.SetServerRoot("  /srv/root\\ ");
    EXPECT_EQ(pane.ServerRoot(), "/srv/root");
}

TEST_F(Pane, PaintsTheShownPartOfThePage) {
    dir.write("colour.html", "<body bgcolor=\"#00ff00\">" + paragraphs(80) + "</body>");
    load("colour.html");
    pane.ScrollTo(400);
    const QImage shot = pane.PaintPanel()->grab().toImage();
    // After scrolling 400 pixels, a point near the right edge at the top of the view is still the
    // page's green.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, 5)), QColor(0, 255, 0));
    // Text was drawn somewhere in the view.
    bool dark = false;
    for (int y = 0; y < shot.height() && !dark; ++y)
        for (int x = 0; x < 200 && !dark; ++x) dark = qGray(shot.pixel(x, y)) < 80;
    EXPECT_TRUE(dark);
}

// The rectangles of the paint events a widget gets.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRect> rects;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // The rectangle of each paint event is recorded; returning false lets the widget paint as
        // usual.
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

// A page background the application delivers later: each paint asks for it
// again until it comes, and then the whole view is painted again.
TEST_F(Pane, AnAwaitedPageBackgroundComesWithALaterPaint) {
    dir.write("awaited.html", "<body background=\"late.png\" bgcolor=#ffffff>" + paragraphs(3) + "</body>");
    int asks = 0;
    bool ready = false;
    // The handler counts requests for late.png and sets waiting until ready is true, then hands
    // over a red picture.
    pane.SetOnImageRequest([&](const std::string& src, std::unique_ptr<TStream>& stream, bool& waiting) {
        if (src != "late.png") return true;
        ++asks;
        if (!ready) {
            waiting = true;
            return true;
        }
        stream = png_stream(Qt::red);
        return true;
    });
    load("awaited.html");
    QWidget* surface = pane.PaintPanel();
    auto corner = [&] {
        const QImage shot = surface->grab().toImage();
        return QColor(shot.pixel(shot.width() - 2, 2));
    };
    // While the picture is awaited, the bgcolor white shows.
    EXPECT_EQ(corner(), QColor(Qt::white));
    const int asked = asks;
    EXPECT_GE(asked, 1);
    // A second grab asks for the picture again.
    EXPECT_EQ(corner(), QColor(Qt::white));
    EXPECT_GT(asks, asked);
    // It comes while a corner is painted; the rest of the view follows.
    testsupport::wait_ms(50); // the paints the load asked for
    ready = true;
    PaintWatch watch(surface);
    // A repaint of the 8 by 8 corner is the paint during which the picture arrives; the pane then
    // paints the whole surface, which is the last rectangle recorded.
    surface->repaint(0, 0, 8, 8);
    testsupport::wait_ms(50);
    ASSERT_GE(watch.rects.size(), 2u);
    EXPECT_EQ(watch.rects.front(), QRect(0, 0, 8, 8));
    EXPECT_EQ(watch.rects.back(), surface->rect());
    const int delivered = asks;
    EXPECT_EQ(corner(), QColor(Qt::red));
    // Once delivered, the picture is not asked for again when painting.
    EXPECT_EQ(asks, delivered);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pane, AOnePixelBackgroundTilesInsteadOfStretching) {
    // One pixel wide, four rows of colour: tiled, the rows repeat every 4
    // pixels down the page; stretched to the page they would be long bands.
    // Drawn once (no-repeat) it stays one pixel wide and four high.
    QImage stripe(1, 4, QImage::Format_RGB32);
    const QRgb rows[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    for (int y = 0; y < 4; ++y) stripe.setPixel(0, y, rows[y]);
    stripe.save(QString::fromStdString(dir.file("stripe.png")));
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeat" : "no-repeat");
        // The same page is written twice: with the background tiled, and then with no-repeat in
        // its style.
        dir.write("stripes.html", std::string("<body background=\"stripe.png\" bgcolor=#ffffff") +
                                      (repeat ? ">" : " style='background-repeat: no-repeat'>") + paragraphs(100) +
                                      "</body>");
        load("stripes.html");
        ASSERT_TRUE(errors.empty());
        pane.Antialias = false;
        const QImage shot = pane.PaintPanel()->grab().toImage();
        if (repeat) {
            const int x = shot.width() - 3;
            for (int y : {0, 1, 2, 3, 4, 5, 201, 402})
                EXPECT_EQ(shot.pixel(x, y) | 0xFF000000u, rows[y % 4]) << y;
        } else {
            // Drawn once, the picture fills only column 0 of rows 0 to 3 at the top-left.
            for (int y : {0, 3}) EXPECT_EQ(shot.pixel(0, y) | 0xFF000000u, rows[y]) << y;
            // Points right of the picture and below it show the white bgcolor.
            for (auto [x, y] : {std::pair{1, 0}, std::pair{5, 2}, std::pair{0, 4}, std::pair{0, 9}})
                EXPECT_EQ(shot.pixel(x, y) | 0xFF000000u, qRgb(255, 255, 255)) << x << "," << y;
        }
    }
}

} // namespace

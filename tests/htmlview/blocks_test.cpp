// Block boxes and the document: margins that collapse, widths, hidden
// blocks, backgrounds and hints; the document's picture cache, timer,
// print copies and positions.
#include <gtest/gtest.h>

#include "flow_support.h"
#include "../support/temp_dir.h"

namespace {

class Blocks : public testsupport::QtFixture {};
class Document : public testsupport::QtFixture {};

using namespace htmlview;
using flow::blocks;
using flow::Page;

// The first block whose cell holds `text`.
TBlock* block_with(const TSectionList& doc, const char16_t* text) {
    // The loop never stops early, so with several matches the result is the last block that
    // blocks(doc) yields. When no block matches, the result is nullptr.
    TBlock* found = nullptr;
    for (TBlock* b : blocks(doc)) {
        std::vector<TSection*> s;
        // Gathers the sections of the block's BodyCell into s, so that their texts can be
        // searched.
        flow::collect_sections(*b->BodyCell, s);
        for (TSection* t : s)
            if (t->Text.find(text) != WideString::npos) found = b;
    }
    return found;
}

TEST_F(Blocks, VerticalMarginsCollapse) {
    struct Case {
        int bottom, top, gap;
    } cases[] = {{10, 20, 20}, {20, 10, 20}, {10, -5, 5}, {-10, -5, -10}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bottom) + " / " + std::to_string(c.top));
        Page page("<div style=\"margin-bottom: " + std::to_string(c.bottom) + "px\">A</div><div style=\"margin-top: " +
                  std::to_string(c.top) + "px\">B</div>");
        const TBlock* a = block_with(page.doc, u"A");
        const TBlock* b = block_with(page.doc, u"B");
        ASSERT_TRUE(a && b);
        // The gap runs from A's ContentEnd to B's ContentTop, so both margins are measured between
        // the contents.
        EXPECT_EQ(b->ContentTop - a->ContentEnd, c.gap);
    }
}

TEST_F(Blocks, DefaultParagraphMarginsAtTheEdgesOfCells) {
    // First in the body a paragraph has no top margin; between paragraphs 14.
    Page page("<p>one</p><p>two</p><div style=\"background-color: #eeeeee\"><p>inner</p></div><p>after</p>");
    const TBlock* one = block_with(page.doc, u"one");
    const TBlock* two = block_with(page.doc, u"two");
    EXPECT_EQ(one->MarginTop(), 0);
    EXPECT_EQ(two->ContentTop - one->ContentEnd, 14);
    // The last paragraph of a division gives its default bottom margin to the division.
    const TBlock* inner = block_with(page.doc, u"inner");
    const TBlock* division = nullptr;
    // The division is the block whose BodyCell is hosted by a div tag; with one div on the page,
    // that is the only candidate.
    for (TBlock* b : blocks(page.doc))
        if (b->BodyCell->HostTag == "div") division = b;
    ASSERT_TRUE(inner && division);
    EXPECT_EQ(inner->MarginBottom(), 0);
    // The division's content ends where the inner paragraph's flow ends, so the paragraph's bottom
    // margin is no longer counted inside it.
    EXPECT_EQ(division->ContentEnd, inner->FlowBottom);
    // FlowBottom includes the division's bottom margin, so subtracting MarginBottom measures from
    // the division's box. The 14 there is the collapsed margin it took over from the inner
    // paragraph.
    EXPECT_EQ(block_with(page.doc, u"after")->ContentTop - division->FlowBottom + division->MarginBottom(), 14);
}

TEST_F(Blocks, WidthsAndSideMargins) {
    struct Case {
        const char* style;
        int left, width; // content x and width on an 800-pixel page (body margins 10)
    } cases[] = {
        {"", 10, 780},
        {"width: 200px", 10, 200},
        {"width: 50%", 10, 390},
        {"margin-left: 40px", 50, 740},
        {"width: 200px; margin-left: auto; margin-right: auto", 300, 200},
        {"width: 200px; margin-left: auto", 590, 200},
        {"padding: 5px; border: 3px solid black", 18, 764},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Page page(std::string("<div style=\"") + c.style + "\">text</div>");
        const TBlock* b = block_with(page.doc, u"text");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ContentLeft, c.left);
        EXPECT_EQ(b->ChosenWidth, c.width);
    }
}

TEST_F(Blocks, HiddenBlocks) {
    Page page("<div>one</div><div style=\"display: none\">gone</div><div style=\"visibility: hidden\">"
              "unseen</div><div>two</div>");
    const TBlock* gone = block_with(page.doc, u"gone");
    const TBlock* unseen = block_with(page.doc, u"unseen");
    ASSERT_TRUE(gone && unseen);
    // display: none takes no height, while visibility: hidden keeps its height, which the next
    // block then starts below.
    EXPECT_EQ(gone->FlowHeight, 0);
    EXPECT_GT(unseen->FlowHeight, 0);
    EXPECT_EQ(block_with(page.doc, u"two")->SectionTop, unseen->FlowBottom);

    // Painted: the hidden block leaves white where its text would be.
    htmlshot::ShotSurface surface;
    surface.LoadText("<div style=\"visibility: hidden; background-color: black\">unseen</div>x", "", 200);
    const QImage shot = surface.Grab();
    // The whole row at y = 10 must be white, so a hidden block paints neither its text nor its
    // background; the mask drops the alpha byte.
    for (int px = 0; px < 200; ++px) ASSERT_EQ(shot.pixel(px, 10) & 0xFFFFFF, 0xFFFFFFu) << px;
}

// Lengths no page needs are held to a million pixels: the block's edges
// add up without wrapping round.
TEST_F(Blocks, HugeLengthsAreHeldWithinAMillionPixels) {
    const char* styles[] = {
        "border: 18888888888888px solid black",
        "padding: 99999999999px",
        "margin: 99999999999px 0",
        "height: 99999999999px; border-top: 5000000000px solid",
    };
    for (const char* style : styles) {
        SCOPED_TRACE(style);
        Page page(std::string("<div style=\"") + style + "\">A</div><p>after</p>", 300);
        const TBlock* a = block_with(page.doc, u"A");
        ASSERT_TRUE(a);
        // Each case must give a block at least a million pixels tall but bounded above. The
        // following block must start exactly at its bottom, and the page must still cover it,
        // which a sum that wrapped past the int range would break.
        EXPECT_GE(a->FlowHeight, 1'000'000);
        EXPECT_LE(a->FlowHeight, 4'000'100);
        EXPECT_EQ(block_with(page.doc, u"after")->SectionTop, a->FlowBottom);
        EXPECT_GE(page.height, a->FlowBottom);
    }
}

TEST_F(Blocks, BackgroundFillsThePaddingBoxInsideTheBorder) {
    htmlshot::ShotSurface surface;
    surface.LoadText("<body marginwidth=0 marginheight=0><div style=\"margin: 10px; border: 2px solid #ff0000; "
                     "padding: 4px; background-color: #0000ff; width: 100px\">&nbsp;</div>",
                     "", 200);
    const QImage shot = surface.Grab();
    // With body margins 0 and margin 10, the border covers x 10–11, and the padding starts at 12.
    // Then 12 + 4 + 100 + 4 - 1 = 119 is the last blue pixel and 120 is border again.
    EXPECT_EQ(shot.pixel(9, 20) & 0xFFFFFF, 0xFFFFFFu); // margin
    EXPECT_EQ(shot.pixel(10, 20) & 0xFFFFFF, 0xFF0000u); // border
    EXPECT_EQ(shot.pixel(11, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(12, 20) & 0xFFFFFF, 0x0000FFu); // padding
    EXPECT_EQ(shot.pixel(12 + 4 + 100 + 4 - 1, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot.pixel(12 + 4 + 100 + 4, 20) & 0xFFFFFF, 0xFF0000u);
}

// A block's border box starts where its margin ends; the room a list
// leaves for its bullets lies inside it.
TEST_F(Blocks, BorderBoxStartsAtTheMargin) {
    struct Case {
        const char* html;
        int border_left, content_left;
    } cases[] = {
        {"<ul style=\"margin-left: 0; border: 3px solid #ff0000\"><li>one</ul>", 0, 35},
        {"<ol style=\"margin-left: 10px; padding-left: 4px; border: 3px solid #ff0000\"><li>one</ol>", 10, 35},
        {"<ul style=\"margin-left: 40px; border: 3px solid #ff0000\"><li>one</ul>", 40, 43},
        {"<ul style=\"float: left; margin-left: 0; border: 3px solid #ff0000\"><li>one</ul>", 0, 35},
        {"<div style=\"width: 60px; height: 20px; float: left\"></div>"
         "<ul style=\"float: left; margin-left: 0; border: 3px solid #ff0000\"><li>one</ul>", 60, 95},
        {"<div style=\"margin-left: 7px; padding-left: 5px; border: 3px solid #ff0000\">one</div>", 7, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        htmlshot::ShotSurface surface;
        surface.LoadText(std::string("<body marginwidth=0 marginheight=0>") + c.html, "", 300);
        const QImage shot = surface.Grab();
        TBlock* b = block_with(surface.Doc(), u"one");
        // Climbs from the block holding "one" through ParentCell->HostBlock to the ul, ol or div
        // that carries the border.
        while (b && b->BodyCell->HostTag != "ul" && b->BodyCell->HostTag != "ol" && b->BodyCell->HostTag != "div")
            b = b->ParentCell ? b->ParentCell->HostBlock : nullptr;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->BorderBox.Left, c.border_left);
        EXPECT_EQ(b->ContentLeft, c.content_left);
        // Samples the middle row of the border box: exactly three red pixels from border_left, and
        // none just outside on either side.
        const int y = (b->BorderBox.Top + b->BorderBox.Bottom) / 2;
        for (int x = c.border_left; x < c.border_left + 3; ++x) EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0xFF0000u) << x;
        // At border_left 0 there is no pixel to its left to check.
        if (c.border_left > 0) {
            EXPECT_NE(shot.pixel(c.border_left - 1, y) & 0xFFFFFF, 0xFF0000u);
        }
        EXPECT_NE(shot.pixel(c.border_left + 3, y) & 0xFFFFFF, 0xFF0000u);
    }
}

// The bullet of a list with no left margin is drawn inside its border.
TEST_F(Blocks, BulletsInsideTheListsBorder) {
    htmlshot::ShotSurface surface;
    surface.LoadText("<body marginwidth=0 marginheight=0><ul style=\"margin-left: 0; border: 3px solid #ff0000\">"
                     "<li>one</ul>",
                     "", 300);
    const QImage shot = surface.Grab();
    const TBlock* item = block_with(surface.Doc(), u"one");
    ASSERT_NE(item, nullptr);
    const TBlock* list = item->ParentCell->HostBlock;
    ASSERT_NE(list, nullptr);
    // The disc lies 10 to 15 pixels left of the text, right of the border.
    const int disc = item->ContentLeft - 15;
    EXPECT_GE(disc, list->BorderBox.Left + 3);
    // Counts pixels darker than mid-grey in a 5-pixel strip across the item's content height; more
    // than 8 means a disc was drawn there.
    int dark = 0;
    for (int y = item->ContentTop; y < item->ContentEnd; ++y)
        for (int x = disc; x < disc + 5; ++x)
            if (qGray(shot.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 8);
}

TEST_F(Blocks, TitleIsAHintOverTheWholeBlock) {
    htmlshot::ShotSurface surface;
    surface.LoadText("<div title=\"Hint\" style=\"padding: 20px\">text</div><p>other</p>", "", 300);
    surface.Grab(); // the boxes are known after a paint
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    ui::HtmlCanvas canvas(p);
    TUrlTarget url;
    TFormControlObj* control = nullptr;
    std::string title;
    const TBlock* b = block_with(surface.Doc(), u"text");
    ASSERT_NE(b, nullptr);
    // The point 3 pixels inside the border box's corner lies in the 20-pixel padding, away from
    // the text. The returned flags must still carry guTitle, with the title filled in.
    EXPECT_TRUE(surface.Doc().UrlAtPoint(canvas, b->BorderBox.Left + 3, b->BorderBox.Top + 3, url, control, title) & guTitle);
    EXPECT_EQ(title, "Hint");
}

TEST_F(Document, PrintCopyLaysOutLikeTheOriginal) {
    Page page("<h1>Title</h1><p>Some text that <a href=x>links</a> and wraps at a narrow width of the page.</p>", 200);
    // The second argument makes a print copy. It shares the original's BitmapList and InlineList
    // and lays out to the same height and lines at the same width.
    TSectionList copy(page.doc, true);
    EXPECT_TRUE(copy.IsCopy);
    EXPECT_EQ(copy.BitmapList, page.doc.BitmapList);
    EXPECT_EQ(copy.InlineList, page.doc.InlineList);
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    ui::HtmlCanvas canvas(p);
    int max_width = 0;
    EXPECT_EQ(copy.DoLayout(canvas, 200, 600, max_width), page.height);
    EXPECT_EQ(flow::line_texts(copy), page.Lines());
    EXPECT_TRUE(copy.Links.empty()); // copies make no tab stops
}

TEST_F(Document, TimerSectionsAndClearing) {
    htmlshot::ShotSurface surface;
    surface.LoadText("<p>one</p><p>two</p><p>three</p>", "", 300);
    TSectionList& doc = surface.Doc();
    ASSERT_NE(doc.AnimTimer, nullptr);
    // The timer exists from loading on and stays off while the page has no animated pictures.
    EXPECT_FALSE(doc.AnimTimer->isActive()); // no animated pictures
    ASSERT_EQ(doc.PositionList.size(), 3u);
    int y = 0, index = -1;
    // One pixel below the second paragraph's Y, SectionAtY returns that entry and sets index to 1;
    // a Y above the page gives nullptr.
    const TSectionBase* s = doc.SectionAtY(doc.PositionList[1]->GetYPosition() + 1, y, index);
    EXPECT_EQ(s, doc.PositionList[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(doc.SectionAtY(-5, y, index), nullptr);
    doc.ClearDocument();
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_TRUE(doc.PositionList.empty());
    // ClearDocument empties the sections and PositionList but keeps the default style properties,
    // so that a new page can load.
    EXPECT_NE(doc.Styles.DefaultProps, nullptr); // ready for the next page
}

TEST_F(Document, PicturesAreCachedByTheirNameInAnyCase) {
    testsupport::TempDir dir;
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(img.save(QString::fromStdString(dir.file("pic.png"))));
    Page page("x");
    Transparency t = itrNone;
    bool waiting = false, from_cache = false;
    const TBitmap* mask = nullptr;
    TImage* first = page.doc.FetchBitmap(dir.file("pic.png"), t, waiting, from_cache, mask);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(from_cache);
    ASSERT_TRUE(first->bitmap);
    EXPECT_EQ(first->bitmap->Width(), 4);
    // Surrounding spaces and an upper-case name still find the first fetch in the cache, and
    // BitmapList keeps a single entry.
    TImage* second = page.doc.FetchBitmap(" " + dir.path() + "PIC.PNG ", t, waiting, from_cache, mask);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(from_cache);
    EXPECT_EQ(page.doc.BitmapList->Count(), 1);
    // A file that cannot be read gives nullptr.
    EXPECT_EQ(page.doc.FetchBitmap(dir.file("missing.png"), t, waiting, from_cache, mask), nullptr);
}

} // namespace

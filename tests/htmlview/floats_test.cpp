// Floated, cleared and positioned blocks, and rules.
#include <gtest/gtest.h>

#include "flow_support.h"
#include "htmlview/table_blocks.h"

namespace {

class FloatedBlocks : public testsupport::QtFixture {};

using namespace htmlview;
using flow::Page;

TEST_F(FloatedBlocks, ClearingBlockStartsAtTheFloatsBottomAndPlacedBlocksTakeNoRoom) {
    Page page("<div style=\"float: left; width: 50px; height: 40px\">F</div>"
              "<div style=\"clear: left\">C</div>"
              "<div style=\"position: absolute; top: 5px; height: 30px\">A</div><div>after</div>", 400);
    const std::vector<TBlock*> b = flow::blocks(page.doc);
    ASSERT_EQ(b.size(), 5u); // body, float, clear, absolute, after
    EXPECT_EQ(b[1]->FlowHeight, 0);
    EXPECT_EQ(b[2]->ContentTop, b[1]->PaintBottom);
    EXPECT_EQ(b[3]->FlowHeight, 0);
    EXPECT_EQ(b[4]->SectionTop, b[2]->FlowBottom);
}

TEST_F(FloatedBlocks, RuleWidthsAndThickness) {
    struct Case {
        const char* attrs;
        int width, thickness;
    } cases[] = {{"", 380, 2}, {"size=0", 380, 2}, {"size=21", 380, 2}, {"size=7", 380, 7},
                 {"width=\"50%\"", 190, 2}, {"width=\"150%\"", 380, 2}, {"width=100", 100, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        Page page(std::string("<hr ") + c.attrs + ">", 400);
        const std::vector<TBlock*> b = flow::blocks(page.doc);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[1]->ChosenWidth, c.width);
        EXPECT_EQ(b[1]->FlowHeight - b[1]->MarginTop() - b[1]->MarginBottom(), c.thickness);
    }
}

// Where the text "after" starts: the first line of the section holding it.
struct Spot {
    int x = -1, y = -1;
};

Spot after_spot(const Page& page) {
    for (const TSection* s : page.Sections()) {
        if (WideToUtf8(s->Text).find("after") == std::string::npos) continue;
        for (const auto& line : s->Lines)
            if (line->Ln > 0) return {line->DrawX, line->DrawY};
    }
    return {};
}

// Bottom of the first floating picture of the page.
int float_bottom(const Page& page) {
    for (const TSection* s : page.Sections())
        for (const auto& obj : s->Images)
            if (obj->Placement == ALeft || obj->Placement == ARight)
                return obj->PlacedY + obj->VSpaceT + obj->BoxHeight + obj->VSpaceB;
    return -1;
}

std::string without(std::string html, const std::string& part) {
    const size_t at = html.find(part);
    if (at != std::string::npos) html.erase(at, part.size());
    return html;
}

// What follows a clear starts below the float at the edge it would have
// without the float; what clears only the other side stays beside it.
TEST_F(FloatedBlocks, ClearMovesWhatFollowsBelowTheFloat) {
    const std::string left_img = "<img src=x.bmp width=90 height=80 align=left>";
    const std::string right_img = "<img src=x.bmp width=90 height=80 align=right>";
    const std::string table = "<table border=1><tr><td>after</td></tr></table>";
    struct Case {
        const char* name;
        std::string html;
        std::string img;   // the float
        std::string clear; // what does the clearing
        bool moves;
    } cases[] = {
        {"br at the end of a p, before a table", "<p>" + left_img + "Text.<br clear=all></p>" + table, left_img,
         "<br clear=all>", true},
        {"br at the end of a p, before a p", "<p>" + left_img + "Text.<br clear=all></p><p>after</p>", left_img,
         "<br clear=all>", true},
        {"br mid-text", "<p>" + left_img + "Text.<br clear=all>after</p>", left_img, "<br clear=all>", true},
        {"clear both on a table",
         "<p>" + left_img + "Text.</p><table border=1 style=\"clear: both\"><tr><td>after</td></tr></table>",
         left_img, " style=\"clear: both\"", true},
        {"clear left on a table beside a right float",
         "<p>" + right_img + "Text.</p><table border=1 style=\"clear: left\"><tr><td>after</td></tr></table>",
         right_img, " style=\"clear: left\"", false},
        {"clear right on a table beside a left float",
         "<p>" + left_img + "Text.</p><table border=1 style=\"clear: right\"><tr><td>after</td></tr></table>",
         left_img, " style=\"clear: right\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page(c.html, 400);
        const Spot at = after_spot(page);
        const int bottom = float_bottom(page);
        ASSERT_GT(bottom, 0);
        if (c.moves) {
            const Spot free = after_spot(Page(without(c.html, c.img), 400));
            EXPECT_GE(at.y, bottom);
            EXPECT_EQ(at.x, free.x);
        } else {
            const Spot beside = after_spot(Page(without(c.html, c.clear), 400));
            EXPECT_LT(at.y, bottom);
            EXPECT_EQ(at.x, beside.x);
            EXPECT_EQ(at.y, beside.y);
        }
    }
}

// A clearing break between paragraphs with no float above moves nothing:
// the paragraphs' margins still collapse.
TEST_F(FloatedBlocks, ClearingBreakWithNothingToClearKeepsTheSpacing) {
    const std::string html = "<p>Text.</p><br clear=all><p>after</p>";
    const Spot at = after_spot(Page(html, 400));
    const Spot plain = after_spot(Page(without(html, "<br clear=all>"), 400));
    EXPECT_EQ(at.y, plain.y);
    EXPECT_EQ(at.x, plain.x);
}

// A floated table, by ALIGN or by its style, paints above the block beside
// it, with or without a caption: the block's yellow covers neither the
// table's green nor the caption's text.
TEST_F(FloatedBlocks, FloatedTablePaintsAboveTheBlockBesideIt) {
    for (const char* floated :
         {"align=left style=\"background: #00ff00\"", "style=\"background: #00ff00; float: left\""})
        for (const char* caption : {"", "<caption>cap</caption>"}) {
            SCOPED_TRACE(std::string(floated) + caption);
            htmlshot::ShotSurface surface;
            surface.LoadText(
                std::string("<body marginwidth=0 marginheight=0><table border=1 ") + floated + ">" +
                    caption +
                    "<tr><td>captioned float</td></tr></table>"
                    "<div style=\"background: #ffff00; padding-bottom: 40px\">text beside</div>",
                "", 400);
            const QImage shot = surface.Grab();
            const TTableBlock* table = nullptr;
            const TTableAndCaptionBlock* captioned = nullptr;
            for (TBlock* b : flow::blocks(surface.Doc())) {
                if (auto* t = dynamic_cast<TTableBlock*>(b)) table = t;
                if (auto* c = dynamic_cast<TTableAndCaptionBlock*>(b)) captioned = c;
            }
            ASSERT_NE(table, nullptr);
            // The block beside starts at the table's top and reaches below it.
            const ui::Rect box = table->BorderBox;
            EXPECT_EQ(shot.pixel(box.Right + 5, box.Bottom - 1) & 0xFFFFFF, 0xFFFF00u);
            // The top edge of the table's padding box, past the corner of its frame.
            EXPECT_EQ(shot.pixel(box.Left + 3, box.Top + 1) & 0xFFFFFF, 0x00FF00u);
            if (captioned) {
                ASSERT_NE(captioned->TitleBlock, nullptr);
                const ui::Rect cap = captioned->TitleBlock->BorderBox;
                int dark = 0;
                for (int y = cap.Top; y < cap.Bottom; ++y)
                    for (int x = cap.Left; x < cap.Right; ++x)
                        if (qGray(shot.pixel(x, y)) < 100) ++dark;
                EXPECT_GT(dark, 10);
            }
        }
}

// After a floated table a default top margin goes, and a given one
// collapses with the table's bottom margin as after any block.
TEST_F(FloatedBlocks, MarginsAfterAFloatedTable) {
    struct Case {
        const char* table_style;
        const char* caption;
        const char* after;
        int gap; // from the table's top to the top of the text after it
    } cases[] = {
        {"margin-bottom: 40px", "", "<p>after</p>", 0},
        {"margin-bottom: 40px", "", "<div style=\"margin-top: 10px\">after</div>", 40},
        {"margin-bottom: 40px", "", "<div style=\"margin-top: 50px\">after</div>", 50},
        {"margin-bottom: 40px", "", "<div style=\"margin-top: -5px\">after</div>", 35},
        {"margin-bottom: -8px", "", "<div style=\"margin-top: -5px\">after</div>", -8},
        {"", "", "<div style=\"margin-top: 10px\">after</div>", 10},
        {"margin-bottom: 40px", "<caption>c</caption>", "<p>after</p>", 0},
        {"margin-bottom: 40px", "<caption>c</caption>", "<div style=\"margin-top: 10px\">after</div>", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table_style) + c.caption + c.after);
        Page page(std::string("<table align=left style=\"") + c.table_style + "\">" + c.caption +
                      "<tr><td>t</td></tr></table>" + c.after,
                  400);
        const std::vector<TBlock*> b = flow::blocks(page.doc);
        const TBlock* table = b[1];
        const TBlock* after = b.back();
        ASSERT_TRUE(table->IsTableBlock());
        ASSERT_NE(table->FloatKind, 0);
        EXPECT_EQ(after->ContentTop - table->SectionTop, c.gap);
    }
}

// A table floats by its style or by ALIGN, the style winning, with or
// without a caption; a captioned table floats as a whole (the block around
// caption and table) and its table block inside does not float. The text
// after it goes beside it.
TEST_F(FloatedBlocks, TableFloatsByStyleOrAlignWithOrWithoutACaption) {
    enum Side { None, Left, Right };
    struct Case {
        const char* attrs;
        Side side;
    } cases[] = {
        {"style=\"float: left\"", Left},
        {"style=\"float: right\"", Right},
        {"align=left", Left},
        {"align=right", Right},
        {"style=\"float: right\" align=left", Right},
        {"style=\"float: left\" align=right", Left},
        {"style=\"float: none\" align=right", Right},
        {"", None},
    };
    for (const Case& c : cases)
        for (const char* caption : {"", "<caption>cap</caption>"}) {
            SCOPED_TRACE(std::string(c.attrs) + caption);
            Page page(std::string("<table border=1 ") + c.attrs + ">" + caption +
                          "<tr><td>table cell</td></tr></table>after",
                      400);
            const TBlock* outer = nullptr;
            const TTableBlock* grid = nullptr;
            for (TBlock* b : flow::blocks(page.doc)) {
                if (!outer && b->IsTableBlock()) outer = b;
                if (auto* t = dynamic_cast<TTableBlock*>(b)) grid = t;
            }
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(outer == grid, *caption == '\0');
            const Spot at = after_spot(page);
            const int left = outer->ContentLeft, right = outer->ContentLeft + outer->ChosenWidth;
            switch (c.side) {
            case None:
                EXPECT_EQ(outer->FloatKind, 0);
                EXPECT_GE(at.y, outer->FlowBottom);
                break;
            case Left:
                EXPECT_EQ(outer->FloatKind, ALeft);
                EXPECT_LT(at.y, outer->PaintBottom);
                EXPECT_GE(at.x, right);
                break;
            case Right:
                EXPECT_EQ(outer->FloatKind, ARight);
                EXPECT_LT(at.y, outer->PaintBottom);
                EXPECT_LT(at.x, left);
                EXPECT_GE(left, 200);
                break;
            }
            if (c.side != None) {
                EXPECT_GT(outer->ZOrder, 0);
            }
            if (outer != grid) {
                EXPECT_EQ(grid->FloatKind, 0);
            }
        }
}

} // namespace

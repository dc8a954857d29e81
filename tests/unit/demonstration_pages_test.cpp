// The nine pages as the user sees them at each pause of a whole run: the
// lines at their rows and columns, their colours, the worked example points
// with their prompts and star lines, and the figures the narrative quotes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demonstration/demonstration.hpp"
#include "demonstration/narrative.hpp"
#include "demonstration/worked_examples.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo {
namespace {

using namespace demo_frame;

using testing::KeyPlan;
using testing::TestConsole;

class WholeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plan_ = new KeyPlan(KeyPlan::demonstration());
    run_ = new TestConsole(plan_->keys());
    run_->console.screen.set_colours(7, 3);
    run_->console.screen.clear();
    run_demonstration(run_->console, state_);
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
    delete plan_;
    plan_ = nullptr;
  }
  // The screen at the key wait with this label ("page 3", "table 1 close").
  static const TextScreen& at(const char* wait) { return run_->keyboard.shots.at(plan_->at(wait)).screen; }

  static KeyPlan* plan_;
  static TestConsole* run_;
  static AmortizationState state_;
};
KeyPlan* WholeRun::plan_ = nullptr;
TestConsole* WholeRun::run_ = nullptr;
AmortizationState WholeRun::state_{};

// The text area of a panel row: a line's width from the panel's text column.
std::string panel_text(const TextScreen& screen, int column, int row) {
  return screen.row_text(row).substr(static_cast<std::size_t>(column - 1), PanelLineWidth);
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Row kinds of a panel, rows 6 to 17: T ordinary text (10 on 1), O outcome
// text (14 on 1), S star line (30 on 1), P example prompt (10 on 1), B blank.
struct PageLayout {
  int page;
  const char* wait;
  const char* left;
  const char* right;
};

const PageLayout Layouts[] = {
    {1, "page 1", "TTTTTTTTTTBT", "TTTTTTTTTTBT"},
    {2, "page 2", "TTBTTTTTBTTT", "TTTTBTTTTTTT"},
    {3, "page 3", "TTBTTTTTTTTT", "TTTTTSOOOOOO"},
    {4, "page 4", "TTTTTTTBTTTT", "TSOOOOOOOOOO"},
    {5, "example 3 prompt", "TTBTTTTTBTTT", "TTTTBTTTTTTP"},
    {6, "page 6", "TTTTTBTTTTTT", "TBTTTTTTTTTB"},
    {7, "page 7", "TTTTTTTTTTBT", "TBTTTTTTTTTB"},
    {8, "page 8", "TTTBTTTTTSOO", "OOOOBOOOOOOO"},
    {9, "order question", "TTTTTTTTTTTT", "TTBTTTTTTTBB"},
};

std::uint8_t colour_of_kind(char kind) {
  switch (kind) {
    case 'O':
      return make_attribute(14, 1);
    case 'S':
      return make_attribute(30, 1);
    default:
      return make_attribute(10, 1);
  }
}

std::string layout_faults(const TextScreen& screen, int column, const char* kinds) {
  std::string faults;
  for (int row = FirstTextRow; row <= LastTextRow; ++row) {
    const char kind = kinds[row - FirstTextRow];
    const std::string text = panel_text(screen, column, row);
    const std::string where = " row " + std::to_string(row) + " col " + std::to_string(column) + ";";
    const bool blank = trimmed(text).empty();
    if (kind == 'B' && !blank) faults += " unexpected text" + where;
    if (kind != 'B' && blank) faults += " missing line" + where;
    // Nothing before the text column or after a line's last character.
    if (screen.cell(row, column - 1).character != ' ' || screen.cell(row, column + PanelLineWidth).character != ' ') {
      faults += " text outside the text area" + where;
    }
    if (kind == 'B') continue;
    const std::uint8_t want = colour_of_kind(kind);
    // Every line is written from the text column on, in its colours.
    if (screen.cell(row, column).attribute != want) faults += " line colour" + where;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ' ' && screen.cell(row, column + static_cast<int>(i)).attribute != want) {
        faults += " character colour" + where;
        break;
      }
    }
  }
  return faults;
}

TEST_F(WholeRun, EveryPageHasItsBlocksAtTheirRowsInTheirColours) {
  for (const PageLayout& layout : Layouts) {
    const TextScreen& screen = at(layout.wait);
    EXPECT_EQ(layout_faults(screen, LeftTextColumn, layout.left), "") << "page " << layout.page << " left";
    EXPECT_EQ(layout_faults(screen, RightTextColumn, layout.right), "") << "page " << layout.page << " right";
    // The panels' first and last rows are never written.
    const std::string blank_panel(PanelWidth, ' ');
    for (int row : {FirstPanelRow, LastPanelRow}) {
      for (int panel_column : {LeftPanelColumn, RightPanelColumn}) {
        EXPECT_EQ(screen.row_text(row).substr(static_cast<std::size_t>(panel_column - 1), PanelWidth), blank_panel)
            << layout.page;
      }
    }
  }
}

// All the lines of a page in reading order, joined with single blanks.
std::string page_words(const TextScreen& screen) {
  std::string all;
  for (int column : {LeftTextColumn, RightTextColumn}) {
    for (int row = FirstTextRow; row <= LastTextRow; ++row) {
      const std::string line = trimmed(panel_text(screen, column, row));
      if (!line.empty()) all += line + " ";
    }
  }
  std::string words;
  for (char c : all) {
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words.push_back(c);
  }
  return trimmed(words);
}

TEST_F(WholeRun, PagesQuoteTheFiguresOfTheirBlocks) {
  const struct {
    int page;
    const char* wait;
    std::vector<std::string> figures;
  } cases[] = {
      {1, "page 1", {"KELVARIN", "credit card", "mortgage", "  1) ", "  2) "}},
      {2, "page 2", {"YOUR", "THEIR", "wholesale", "mark-up", "time-payment"}},
      {3, "page 3", {"$20 a month", "$24 a month", "$845", "21.84%", "4 years and 8 months", "$517.42"}},
      {4, "page 4", {"$845", "$1362.42", "$845 + $517.42", "$48 a month", "$24", "$183.01", "1 year and 9 months"}},
      {5, "example 3 prompt", {"credit card"}},
      {6, "page 6", {"14+ years", "$845", "$1202.03", "option 2", "option 3", "4 gives you both"}},
      {7, "page 7", {"Total Balance", "Interest rate", "'.nnnn'", "16.5%", ".165", "Month to start (1-12)",
                        "Year to start"}},
      {8, "page 8", {"$30 a month", "over $940", "KELVARIN demonstration"}},
      {9, "order question", {"$10", "order form", "disk size", "KELVARIN"}},
  };
  for (const auto& c : cases) {
    const std::string words = page_words(at(c.wait));
    for (const std::string& figure : c.figures) {
      // Figures may stand where an item's indent is collapsed; look in both.
      const bool found = words.find(figure) != std::string::npos ||
                         (figure.starts_with("  ") && words.find(figure.substr(2)) != std::string::npos);
      EXPECT_TRUE(found) << "page " << c.page << " lacks \"" << figure << "\": " << words;
    }
  }
}

TEST_F(WholeRun, NumberedItemsAndTheListOfInputsKeepTheirIndents) {
  const TextScreen& page1 = at("page 1");
  EXPECT_TRUE(panel_text(page1, 11, 17).starts_with("  1) ")) << panel_text(page1, 11, 17);
  for (int row = 6; row <= 10; ++row) {
    const std::string line = panel_text(page1, 42, row);
    EXPECT_TRUE(line.starts_with("     ") && line[5] != ' ') << row << ": " << line;
  }
  EXPECT_TRUE(panel_text(page1, 42, 11).starts_with("  2) "));
  for (int row = 12; row <= 15; ++row) {
    const std::string line = panel_text(page1, 42, row);
    EXPECT_TRUE(line.starts_with("     ") && line[5] != ' ') << row << ": " << line;
  }

  const TextScreen& page7 = at("page 7");
  EXPECT_EQ(trimmed(panel_text(page7, 42, 8)), "  Total Balance");
  EXPECT_EQ(trimmed(panel_text(page7, 42, 10)), "  Interest rate");
  EXPECT_EQ(trimmed(panel_text(page7, 42, 15)), "  Month to start (1-12)");
  EXPECT_EQ(trimmed(panel_text(page7, 42, 16)), "  Year to start");
  for (int row : {9, 11, 12, 13, 14}) {
    const std::string line = panel_text(page7, 42, row);
    EXPECT_TRUE(line.starts_with("    ") && line[4] != ' ') << row << ": " << line;
  }
  EXPECT_NE(page_words(page7).find("No dollar signs"), std::string::npos);
  EXPECT_NE(page_words(page7).find("No percent signs"), std::string::npos);

  // The seller's three lines on page 9 are indented.
  const TextScreen& page9 = at("order question");
  for (int row = 13; row <= 15; ++row) {
    const std::string line = panel_text(page9, 42, row);
    EXPECT_TRUE(line.starts_with("  ") && trimmed(line).size() > 3) << row << ": " << line;
  }
}

TEST_F(WholeRun, ParagraphsRunOnFromOnePageToTheNext) {
  const struct {
    const char* from;
    const char* to;
  } joins[] = {{"page 1", "page 2"},
               {"page 2", "page 3"},
               {"page 3", "page 4"},
               {"page 4", "example 3 prompt"},
               {"page 8", "order question"}};
  for (const auto& j : joins) {
    const std::string last = trimmed(panel_text(at(j.from), RightTextColumn, LastTextRow));
    const std::string first = panel_text(at(j.to), LeftTextColumn, FirstTextRow);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(std::string(".!:").find(last.back()), std::string::npos) << last;
    EXPECT_TRUE(first[0] >= 'a' && first[0] <= 'z') << first;
  }
}

struct ExamplePoint {
  int example;
  const char* prompt_wait;
  const char* restored_wait;
  int row;
  int column;
  const char* prompt;
  const char* star_line;
};

const ExamplePoint Points[] = {
    {1, "example 1 prompt", "page 3", 11, 42, "     (Press any key)", "          *****"},
    {2, "example 2 prompt", "page 4", 7, 42, "     (Press any key)", "          ****"},
    {4, "example 4 prompt", "page 8", 15, 11, "       (Press any key)", "       ****"},
};

TEST_F(WholeRun, ExamplePromptStandsAtItsPlaceInPageColours) {
  for (const ExamplePoint& p : Points) {
    const TextScreen& screen = at(p.prompt_wait);
    const std::string prompt = p.prompt;
    EXPECT_EQ(screen.row_text(p.row).substr(static_cast<std::size_t>(p.column - 1), prompt.size()), prompt);
    for (std::size_t i = 0; i < prompt.size(); ++i) {
      EXPECT_EQ(screen.cell(p.row, p.column + static_cast<int>(i)).attribute, make_attribute(10, 1));
    }
  }
  const TextScreen& page5 = at("example 3 prompt");
  EXPECT_EQ(trimmed(panel_text(page5, 42, 17)), "     (Press any key)");
}

TEST_F(WholeRun, StarLineStandsWhereThePromptStoodAndTheNarrativeIsUnchanged) {
  for (const ExamplePoint& p : Points) {
    const TextScreen& before = at(p.prompt_wait);
    const TextScreen& after = at(p.restored_wait);
    const std::string star = p.star_line;
    EXPECT_EQ(after.row_text(p.row).substr(static_cast<std::size_t>(p.column - 1), star.size() + 1), star + " ")
        << "example " << p.example;
    for (std::size_t i = 0; i < star.size(); ++i) {
      EXPECT_EQ(after.cell(p.row, p.column + static_cast<int>(i)).attribute, make_attribute(30, 1))
          << "example " << p.example << " column " << p.column + static_cast<int>(i);
    }
    // The asterisks blink yellow; no trace of the prompt or the table remains.
    EXPECT_TRUE(attribute_blinks(after.cell(p.row, p.column + static_cast<int>(star.size()) - 1).attribute));
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(after.row_text(row).find("(Press any key)"), std::string::npos) << row;
      EXPECT_EQ(after.row_text(row).find("Amortization"), std::string::npos) << row;
    }
    // Above the prompt's place and outside its panel, every cell is as it was
    // before the table: only the star line and the outcome below it are new.
    const int panel_first = p.column == RightTextColumn ? RightPanelColumn : LeftPanelColumn;
    const auto in_panel = [](int column, int first) { return column >= first && column < first + PanelWidth; };
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool outcome_area = row >= p.row && row <= LastTextRow && in_panel(column, panel_first);
        const bool right_panel_after_left_example = p.column == LeftTextColumn && row >= FirstTextRow &&
                                                    row <= LastTextRow && in_panel(column, RightPanelColumn);
        if (outcome_area || right_panel_after_left_example) continue;
        ASSERT_EQ(after.cell(row, column), before.cell(row, column))
            << "example " << p.example << " at " << row << "," << column;
      }
    }
  }
}

TEST_F(WholeRun, EachTableRunsAfterItsPromptAndClosesOnTheQuotedTotal) {
  const struct {
    const char* first_page;
    const char* close;
    const char* payment_line;
    const char* total;
  } tables[] = {
      {"table 1 page 1", "table 1 close", "Monthly Payment", "517.42"},
      {"table 2 page 1", "table 2 close", "Monthly Payment", "183.01"},
      {"table 3 page 1", "table 3 close", "Monthly Payment", "1202.03"},
      {"table 4 page 1", "table 4 close", "Monthly Payment", "261.33"},
  };
  for (const auto& t : tables) {
    EXPECT_EQ(at(t.first_page).row_text(1).substr(27, 23), "Loan Amortization Table");
    EXPECT_TRUE(at(t.first_page).row_text(5).substr(27).starts_with(t.payment_line));
    bool total_shown = false;
    for (int row = 1; row <= 25; ++row) {
      const std::string text = at(t.close).row_text(row);
      total_shown = total_shown || (text.starts_with("Total  Interest = ") && text.find(t.total) != std::string::npos);
    }
    EXPECT_TRUE(total_shown) << t.total;
  }
}

// The first three figures of a month row: name, balance, payment.
std::vector<std::string> row_start(const TextScreen& screen, int row) {
  std::vector<std::string> words;
  std::string word;
  for (char c : screen.row_text(row) + " ") {
    if (c != ' ') {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  words.resize(3);
  return words;
}

TEST_F(WholeRun, CreditCardExamplePaysDecreasingAmountsAndTheLastOneFixedThirty) {
  using Words = std::vector<std::string>;
  // August and September 1994 stand on rows 12 and 13 of each first page.
  EXPECT_EQ(row_start(at("table 3 page 1"), 12), (Words{"August", "845.00", "17.60"}));
  EXPECT_EQ(row_start(at("table 3 page 1"), 13), (Words{"September", "840.08", "18.00"}));
  EXPECT_EQ(row_start(at("table 4 page 1"), 12), (Words{"August", "845.00", "30.00"}));
  EXPECT_EQ(row_start(at("table 4 page 1"), 13), (Words{"September", "827.67", "30.00"}));
  EXPECT_EQ(first_decreasing_payment(845), 17.6f);
}

TEST_F(WholeRun, PageSixFollowsTheCreditCardTableInPageColours) {
  // After example 3 the panels are blank and 10 on 1 is current, so page 6
  // is written in ordinary colours straight away.
  const TextScreen& page6 = at("page 6");
  EXPECT_EQ(page6.cell(6, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(page6.cell(10, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(page6.cell(6, 42).attribute, make_attribute(10, 1));
  EXPECT_EQ(trimmed(panel_text(page6, 42, 17)), "");
}

TEST_F(WholeRun, OrderQuestionCoversThePromptLine) {
  const TextScreen& screen = at("order question");
  const std::string question = "Print-out order form? (Y/N)";
  EXPECT_EQ(screen.row_text(22).substr(7, question.size()), question);
  for (int column = 8; column < 8 + static_cast<int>(question.size()); ++column) {
    EXPECT_EQ(screen.cell(22, column).attribute, make_attribute(14, 0));
  }
  // The whole run took every key of its plan and nothing more.
  EXPECT_EQ(run_->keyboard.shots.size(), plan_->size());
  EXPECT_EQ(run_->keyboard.keys_left(), 0u);
}

}  // namespace
}  // namespace kvdemo

namespace kvdemo {
namespace {

// The page table itself, not only what reaches the screen: trailing blanks
// would not show. (A line outside its panel's rows, or longer than a panel
// line, stops the build of the pages.)
TEST(NarrativeData, NoLineIsEmptyOrEndsInABlankAndBlankLinesAreOneSpace) {
  int page_number = 0;
  for (const NarrativePage& page : narrative_pages()) {
    ++page_number;
    for (const NarrativeEntry& entry : page.entries) {
      if (entry.example != 0) continue;
      EXPECT_FALSE(entry.text.empty()) << "page " << page_number << " row " << entry.row;
      if (entry.text != " ") {
        EXPECT_NE(entry.text.back(), ' ') << "page " << page_number << ": \"" << entry.text << "\"";
      }
    }
  }
  EXPECT_EQ(page_number, 9);
}

}  // namespace
}  // namespace kvdemo

// The nine pages as the user sees them at each pause of a whole run: the
// lines at their rows and columns, their colours, the worked example points
// with their prompts and star lines, and the figures the narrative quotes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demonstration/demonstration.hpp"
#include "demonstration/narrative.hpp"
#include "demonstration/worked_examples.hpp"
#include "demonstration_test_keys.hpp"

namespace kvdemo {
namespace {

using testing::keys_of;
using testing::RunKeys;
using testing::TestConsole;
namespace shot = testing::run_shot;

class WholeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new TestConsole(keys_of(RunKeys{}));
    run_->console.screen.set_colours(7, 3);
    run_->console.screen.clear();
    run_demonstration(run_->console, state_);
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const TextScreen& at(int index) { return run_->keyboard.shots.at(static_cast<std::size_t>(index)).screen; }

  static TestConsole* run_;
  static AmortizationState state_;
};
TestConsole* WholeRun::run_ = nullptr;
AmortizationState WholeRun::state_{};

// The text area of a panel row: 27 columns from the panel's text column.
std::string panel_text(const TextScreen& screen, int column, int row) {
  return screen.row_text(row).substr(static_cast<std::size_t>(column - 1), 27);
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Row kinds of a panel, rows 6 to 17: T ordinary text (10 on 1), O outcome
// text (14 on 1), S star line (30 on 1), P example prompt (10 on 1), B blank.
struct PageLayout {
  int page;
  int shot;
  const char* left;
  const char* right;
};

const PageLayout Layouts[] = {
    {1, shot::Page1, "TTTTTTTTTTBT", "TTTTTTTTTTBT"},
    {2, shot::Page2, "TTBTTTTTBTTT", "TTTTBTTTTTTT"},
    {3, shot::Page3, "TTBTTTTTTTTT", "TTTTTSOOOOOO"},
    {4, shot::Page4, "TTTTTTTBTTTT", "TSOOOOOOOOOO"},
    {5, shot::Example3Prompt, "TTBTTTTTBTTT", "TTTTBTTTTTTP"},
    {6, shot::Page6, "TTTTTBTTTTTT", "TBTTTTTTTTTB"},
    {7, shot::Page7, "TTTTTTTTTTBT", "TBTTTTTTTTTB"},
    {8, shot::Page8, "TTTBTTTTTSOO", "OOOOBOOOOOOO"},
    {9, shot::OrderQuestion, "TTTTTTTTTTTT", "TTBTTTTTTTBB"},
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
  for (int row = 6; row <= 17; ++row) {
    const char kind = kinds[row - 6];
    const std::string text = panel_text(screen, column, row);
    const std::string where = " row " + std::to_string(row) + " col " + std::to_string(column) + ";";
    const bool blank = trimmed(text).empty();
    if (kind == 'B' && !blank) faults += " unexpected text" + where;
    if (kind != 'B' && blank) faults += " missing line" + where;
    // Nothing before the text column or after the 27th character.
    if (screen.cell(row, column - 1).character != ' ' || screen.cell(row, column + 27).character != ' ') {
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
    const TextScreen& screen = at(layout.shot);
    EXPECT_EQ(layout_faults(screen, 11, layout.left), "") << "page " << layout.page << " left";
    EXPECT_EQ(layout_faults(screen, 42, layout.right), "") << "page " << layout.page << " right";
    // Rows 5 and 18 of the panels are never written.
    for (int row : {5, 18}) {
      EXPECT_EQ(screen.row_text(row).substr(9, 29), std::string(29, ' ')) << layout.page;
      EXPECT_EQ(screen.row_text(row).substr(40, 29), std::string(29, ' ')) << layout.page;
    }
  }
}

// All the lines of a page in reading order, joined with single blanks.
std::string page_words(const TextScreen& screen) {
  std::string all;
  for (int column : {11, 42}) {
    for (int row = 6; row <= 17; ++row) {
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
    int shot;
    std::vector<std::string> figures;
  } cases[] = {
      {1, shot::Page1, {"KELVARIN", "credit card", "mortgage", "  1) ", "  2) "}},
      {2, shot::Page2, {"YOUR", "THEIR", "wholesale", "mark-up", "time-payment"}},
      {3, shot::Page3, {"$20 a month", "$24 a month", "$845", "21.84%", "4 years and 8 months", "$517.42"}},
      {4, shot::Page4, {"$845", "$1362.42", "$845 + $517.42", "$48 a month", "$24", "$183.01", "1 year and 9 months"}},
      {5, shot::Example3Prompt, {"credit card"}},
      {6, shot::Page6, {"14+ years", "$845", "$1202.03", "option 2", "option 3", "4 gives you both"}},
      {7, shot::Page7, {"Total Balance", "Interest rate", "'.nnnn'", "16.5%", ".165", "Month to start (1-12)",
                        "Year to start"}},
      {8, shot::Page8, {"$30 a month", "over $940", "KELVARIN demonstration"}},
      {9, shot::OrderQuestion, {"$10", "order form", "disk size", "KELVARIN"}},
  };
  for (const auto& c : cases) {
    const std::string words = page_words(at(c.shot));
    for (const std::string& figure : c.figures) {
      // Figures may stand where an item's indent is collapsed; look in both.
      const bool found = words.find(figure) != std::string::npos ||
                         (figure.starts_with("  ") && words.find(figure.substr(2)) != std::string::npos);
      EXPECT_TRUE(found) << "page " << c.page << " lacks \"" << figure << "\": " << words;
    }
  }
}

TEST_F(WholeRun, NumberedItemsAndTheListOfInputsKeepTheirIndents) {
  const TextScreen& page1 = at(shot::Page1);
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

  const TextScreen& page7 = at(shot::Page7);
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
  const TextScreen& page9 = at(shot::OrderQuestion);
  for (int row = 13; row <= 15; ++row) {
    const std::string line = panel_text(page9, 42, row);
    EXPECT_TRUE(line.starts_with("  ") && trimmed(line).size() > 3) << row << ": " << line;
  }
}

TEST_F(WholeRun, ParagraphsRunOnFromOnePageToTheNext) {
  const struct {
    int from_shot;
    int to_shot;
  } joins[] = {{shot::Page1, shot::Page2},
               {shot::Page2, shot::Page3},
               {shot::Page3, shot::Page4},
               {shot::Page4, shot::Example3Prompt},
               {shot::Page8, shot::OrderQuestion}};
  for (const auto& j : joins) {
    const std::string last = trimmed(panel_text(at(j.from_shot), 42, 17));
    const std::string first = panel_text(at(j.to_shot), 11, 6);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(std::string(".!:").find(last.back()), std::string::npos) << last;
    EXPECT_TRUE(first[0] >= 'a' && first[0] <= 'z') << first;
  }
}

struct ExamplePoint {
  int example;
  int prompt_shot;
  int restored_shot;
  int row;
  int column;
  const char* prompt;
  const char* star_line;
};

const ExamplePoint Points[] = {
    {1, shot::Example1Prompt, shot::Page3, 11, 42, "     (Press any key)", "          *****"},
    {2, shot::Example2Prompt, shot::Page4, 7, 42, "     (Press any key)", "          ****"},
    {4, shot::Example4Prompt, shot::Page8, 15, 11, "       (Press any key)", "       ****"},
};

TEST_F(WholeRun, ExamplePromptStandsAtItsPlaceInPageColours) {
  for (const ExamplePoint& p : Points) {
    const TextScreen& screen = at(p.prompt_shot);
    const std::string prompt = p.prompt;
    EXPECT_EQ(screen.row_text(p.row).substr(static_cast<std::size_t>(p.column - 1), prompt.size()), prompt);
    for (std::size_t i = 0; i < prompt.size(); ++i) {
      EXPECT_EQ(screen.cell(p.row, p.column + static_cast<int>(i)).attribute, make_attribute(10, 1));
    }
  }
  const TextScreen& page5 = at(shot::Example3Prompt);
  EXPECT_EQ(trimmed(panel_text(page5, 42, 17)), "     (Press any key)");
}

TEST_F(WholeRun, StarLineStandsWhereThePromptStoodAndTheNarrativeIsUnchanged) {
  for (const ExamplePoint& p : Points) {
    const TextScreen& before = at(p.prompt_shot);
    const TextScreen& after = at(p.restored_shot);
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
    const int panel_first = p.column == 42 ? 41 : 10;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool outcome_area = row >= p.row && row <= 17 && column >= panel_first && column <= panel_first + 28;
        const bool right_panel_after_left_example = p.column == 11 && row >= 6 && row <= 17 && column >= 41 &&
                                                    column <= 69;
        if (outcome_area || right_panel_after_left_example) continue;
        ASSERT_EQ(after.cell(row, column), before.cell(row, column))
            << "example " << p.example << " at " << row << "," << column;
      }
    }
  }
}

TEST_F(WholeRun, EachTableRunsAfterItsPromptAndClosesOnTheQuotedTotal) {
  const struct {
    int first_shot;
    int close_shot;
    const char* payment_line;
    const char* total;
  } tables[] = {
      {shot::Table1First, shot::Table1Close, "Monthly Payment", "517.42"},
      {shot::Table2First, shot::Table2Close, "Monthly Payment", "183.01"},
      {shot::Table3First, shot::Table3Close, "Monthly Payment", "1202.03"},
      {shot::Table4First, shot::Table4Close, "Monthly Payment", "261.33"},
  };
  for (const auto& t : tables) {
    EXPECT_EQ(at(t.first_shot).row_text(1).substr(27, 23), "Loan Amortization Table");
    EXPECT_TRUE(at(t.first_shot).row_text(5).substr(27).starts_with(t.payment_line));
    bool total_shown = false;
    for (int row = 1; row <= 25; ++row) {
      const std::string text = at(t.close_shot).row_text(row);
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

TEST_F(WholeRun, CreditCardExamplePaysFallingAmountsAndTheLastOneFixedThirty) {
  using Words = std::vector<std::string>;
  // August and September 1994 stand on rows 12 and 13 of each first page.
  EXPECT_EQ(row_start(at(shot::Table3First), 12), (Words{"August", "845.00", "17.60"}));
  EXPECT_EQ(row_start(at(shot::Table3First), 13), (Words{"September", "840.08", "18.00"}));
  EXPECT_EQ(row_start(at(shot::Table4First), 12), (Words{"August", "845.00", "30.00"}));
  EXPECT_EQ(row_start(at(shot::Table4First), 13), (Words{"September", "827.67", "30.00"}));
  EXPECT_EQ(first_decreasing_payment(845), 17.6f);
}

TEST_F(WholeRun, PageSixFollowsTheCreditCardTableInPageColours) {
  // After example 3 the panels are blank and 10 on 1 is current, so page 6
  // is written in ordinary colours straight away.
  const TextScreen& page6 = at(shot::Page6);
  EXPECT_EQ(page6.cell(6, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(page6.cell(10, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(page6.cell(6, 42).attribute, make_attribute(10, 1));
  EXPECT_EQ(trimmed(panel_text(page6, 42, 17)), "");
}

TEST_F(WholeRun, OrderQuestionCoversThePromptLine) {
  const TextScreen& screen = at(shot::OrderQuestion);
  const std::string question = "Print-out order form? (Y/N)";
  EXPECT_EQ(screen.row_text(22).substr(7, question.size()), question);
  for (int column = 8; column < 8 + static_cast<int>(question.size()); ++column) {
    EXPECT_EQ(screen.cell(22, column).attribute, make_attribute(14, 0));
  }
  // The whole run took every scripted key and nothing more.
  EXPECT_EQ(run_->keyboard.shots.size(), 32u);
  EXPECT_EQ(run_->keyboard.keys_left(), 0u);
}

}  // namespace
}  // namespace kvdemo

namespace kvdemo {
namespace {

// The page table itself, not only what reaches the screen: a line longer
// than 27 characters whose extra characters are blanks would not show.
TEST(NarrativeData, EveryLineFitsItsPanelAndBlankLinesAreOneSpace) {
  int page_number = 0;
  for (const NarrativePage& page : narrative_pages()) {
    ++page_number;
    for (const NarrativeEntry& entry : page.entries) {
      if (entry.example != 0) continue;
      EXPECT_GE(entry.row, 6) << "page " << page_number;
      EXPECT_LE(entry.row, 17) << "page " << page_number;
      EXPECT_FALSE(entry.text.empty()) << "page " << page_number << " row " << entry.row;
      EXPECT_LE(entry.text.size(), 27u) << "page " << page_number << ": \"" << entry.text << "\"";
      if (entry.text != " ") {
        EXPECT_NE(entry.text.back(), ' ') << "page " << page_number << ": \"" << entry.text << "\"";
      }
    }
  }
  EXPECT_EQ(page_number, 9);
}

}  // namespace
}  // namespace kvdemo

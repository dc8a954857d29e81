#include "loan_program/loan_questions.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "console/keys.hpp"
#include "console/strings.hpp"
#include "loan_program/line_editor.hpp"
#include "screens/title_screen.hpp"

namespace kvdemo {

namespace {

// Fixed places: the band on rows 2 to 4, the option's name in the title
// box's colours, the kinds of payments, one row for each question with its
// answer field at column 50, the warning and message rows, and the keys.
constexpr int UpperBandRow = 2;
constexpr int OptionRow = 6;
constexpr int TextColumn = 3;
constexpr int KindRow = 8;
constexpr int KindAnswerRow = 11;
constexpr int BalanceRow = 13;
constexpr int RateRow = 14;
constexpr int PaymentRow = 15;
constexpr int MonthRow = 16;
constexpr int YearRow = 17;
constexpr int AnswerColumn = 50;
constexpr int AnswerWidth = 20;
constexpr int WarningRow = 19;
constexpr int MessageRow = 20;
constexpr int KeysRow = 23;
constexpr int MessageForeground = Yellow;

constexpr std::array<std::string_view, 3> KindLines{
    "Kind of payments:",
    "  F  Fixed: the same every month (mortgage loans, car loans)",
    "  D  Decreasing with the balance (credit cards, revolving accounts)",
};
constexpr std::string_view KindQuestion = "Fixed or decreasing payments (F or D)?";
constexpr std::string_view KeysLine = "Enter takes an answer, Backspace corrects it, ESC goes back to the menu.";

struct Question {
  LoanFigure figure;
  int row;
  std::string_view text;
};
constexpr Question BalanceQuestion{LoanFigure::TotalBalance, BalanceRow, "Total Balance (no dollar signs)"};
constexpr Question RateQuestion{LoanFigure::InterestRate, RateRow, "Interest rate (.nnnn: 16.5% is .165)"};
constexpr Question PaymentQuestion{LoanFigure::MonthlyPayment, PaymentRow, "Monthly payment"};
constexpr Question MonthQuestion{LoanFigure::MonthToStart, MonthRow, "Month to start (1-12)"};
constexpr Question YearQuestion{LoanFigure::YearToStart, YearRow, "Year to start"};
constexpr std::string_view FirstPaymentText = "First payment (2.083% of the balance)";

class QuestionScreen {
 public:
  QuestionScreen(Console& console, const ColourSettings& settings) : console_(console), settings_(settings) {}

  void draw(MenuChoice option) {
    TextScreen& screen = console_.screen;
    start_title_style_screen(screen, settings_, UpperBandRow);

    screen.locate(OptionRow, TextColumn);
    set_colour_pair(screen, settings_, ColourPair::TitleBox);
    screen.write("  " + std::string(menu_option_name(option)) + "  ");

    set_colour_pair(screen, settings_, ColourPair::Notice);
    for (std::size_t i = 0; i < KindLines.size(); ++i) {
      screen.locate(KindRow + static_cast<int>(i), TextColumn);
      screen.write(KindLines[i]);
    }
    screen.locate(KindAnswerRow, TextColumn);
    screen.write(KindQuestion);

    set_colour_pair(screen, settings_, ColourPair::TitleScreen);
    screen.locate(KeysRow, TextColumn);
    screen.write(KeysLine);
  }

  // F or D, in either case; ESC gives nothing.
  std::optional<PaymentMode> ask_kind() {
    const LineField field = field_at(KindAnswerRow);
    show_answer(console_, field, "");
    for (;;) {
      wait_for_key(console_);
      const std::string key = upper_case(console_.LastKey);
      if (is_escape(key)) return std::nullopt;
      if (key == "F" || key == "D") {
        show_answer(console_, field, key == "F" ? "F  Fixed" : "D  Decreasing");
        return key == "F" ? Fixed : Decreasing;
      }
    }
  }

  // The question at its row, asked until its answer is taken.
  std::optional<Single> ask(const Question& question) {
    write_label(question.row, question.text);
    const LineField field = field_at(question.row);
    std::string answer;
    for (;;) {
      const auto typed = edit_line(console_, field, answer);
      if (!typed) return std::nullopt;
      const FigureAnswer reading = read_figure(question.figure, *typed);
      if (reading.value) {
        write_message(MessageRow, "");
        return reading.value;
      }
      write_message(MessageRow, reading.problem);
      answer = *typed;
    }
  }

  // A figure shown, not asked.
  void show(int row, std::string_view label, const std::string& value) {
    write_label(row, label);
    show_answer(console_, field_at(row), value);
  }

  void write_message(int row, std::string_view text) {
    TextScreen& screen = console_.screen;
    screen.locate(row, TextColumn);
    screen.set_colours(MessageForeground, settings_.background(ColourPair::TitleScreen));
    screen.write(text);
    // The rest of the row is blanked: a shorter message replaces a longer one.
    screen.write(blanks(std::max(0, TextScreen::Columns - (TextColumn - 1) - static_cast<int>(text.size()))));
  }

 private:
  LineField field_at(int row) const {
    return {row, AnswerColumn, AnswerWidth, settings_.foreground(ColourPair::TitleBox),
            settings_.background(ColourPair::TitleBox)};
  }

  void write_label(int row, std::string_view text) {
    TextScreen& screen = console_.screen;
    set_colour_pair(screen, settings_, ColourPair::Notice);
    screen.locate(row, TextColumn);
    screen.write(text);
  }

  Console& console_;
  const ColourSettings& settings_;
};

}  // namespace

std::optional<LoanFigures> ask_loan_figures(Console& console, const ColourSettings& settings, MenuChoice option) {
  QuestionScreen screen(console, settings);
  screen.draw(option);

  LoanFigures figures;
  const auto kind = screen.ask_kind();
  if (!kind) return std::nullopt;
  figures.payment_mode = *kind;

  const auto balance = screen.ask(BalanceQuestion);
  if (!balance) return std::nullopt;
  figures.balance = *balance;
  if (figures.payment_mode == Decreasing) {
    screen.show(PaymentRow, FirstPaymentText, money_text(first_decreasing_payment(figures.balance)));
  }

  const auto rate = screen.ask(RateQuestion);
  if (!rate) return std::nullopt;
  figures.annual_rate = *rate;

  if (figures.payment_mode == Fixed) {
    const auto payment = screen.ask(PaymentQuestion);
    if (!payment) return std::nullopt;
    figures.monthly_payment = *payment;
    if (const auto warning = payment_warning(scenario_of(figures))) screen.write_message(WarningRow, *warning);
  }

  const auto month = screen.ask(MonthQuestion);
  if (!month) return std::nullopt;
  figures.start_month = *month;

  const auto year = screen.ask(YearQuestion);
  if (!year) return std::nullopt;
  figures.start_year = static_cast<Integer>(*year);
  return figures;
}

}  // namespace kvdemo

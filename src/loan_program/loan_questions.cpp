/*
 * Asks for a loan's figures on one screen, question by question, and returns them only once the
 * last question is answered. A typed text passes through a reading function, which gives either a
 * value or the reason for refusing it; QuestionScreen::ask repeats the question until there is a
 * value or ESC, and ask_loan_figures stores the value. The texts go into the caller's LoanAnswers
 * on the way, so they outlast a visit ended by ESC. Order matters: the decreasing payment comes
 * from the balance, and the extras' months are checked against the first payment's.
 */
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
constexpr int BalanceRow = 12;
constexpr int RateRow = 13;
constexpr int PaymentRow = 14;
constexpr int TermRow = 15;
constexpr int StartMonthRow = 16;
constexpr int StartYearRow = 17;
constexpr int ExtraRow = 18;
constexpr int LumpsRow = 19;
constexpr int AnswerColumn = 50;
constexpr int AnswerWidth = 20;
// The lump sums' field reaches the last column.
constexpr int LumpsWidth = TextScreen::Columns - AnswerColumn;
constexpr int WarningRow = 20;
constexpr int MessageRow = 21;
constexpr int KeysRow = 23;
constexpr int MessageForeground = Yellow;

constexpr std::array<std::string_view, 3> KindLines{
    "Kind of payments:",
    "  F  Fixed: the same every month (mortgage loans, car loans)",
    "  D  Decreasing with the balance (credit cards, revolving accounts)",
};
constexpr std::string_view KindQuestion = "Fixed or decreasing payments (F or D)?";
constexpr std::string_view KeysLine = "Enter takes an answer, Backspace corrects it, ESC goes back to the menu.";

constexpr std::string_view BalanceLabel = "Total Balance (no dollar signs)";
constexpr std::string_view RateLabel = "Interest rate (.nnnn: 16.5% is .165)";
constexpr std::string_view PaymentLabel = "Monthly payment (or Enter to give the term)";
constexpr std::string_view TermLabel = "Term in years (or months, as 18m)";
constexpr std::string_view MonthLabel = "Month to start (1-12)";
constexpr std::string_view YearLabel = "Year to start";
constexpr std::string_view ExtraLabel = "Extra each month (as 100 or 100@3/2027)";
constexpr std::string_view LumpsLabel = "Lump sums (as 2500@12/2030 100@6/2031)";
constexpr std::string_view FirstPaymentLabel = "First payment (2.083% of the balance)";
// A label of at most 46 characters from column 3 ends at column 48, which leaves a blank before
// the field at 50. Only these two labels are checked, so another one made longer needs its own
// check.
static_assert(PaymentLabel.size() < AnswerColumn - TextColumn && ExtraLabel.size() < AnswerColumn - TextColumn);

// An answer read: its value, or why it was refused.
template <typename Value>
struct Reading {
  // An empty value means refused. Where Value is itself an optional there are two levels: the
  // outer one says the answer was taken, the inner one whether anything was given.
  std::optional<Value> value;
  std::string problem;
};

Reading<Single> figure_reading(LoanFigure figure, const std::string& typed) {
  FigureAnswer answer = read_figure(figure, typed);
  return {answer.value, std::move(answer.problem)};
}

// A term in years, or in months with an m after the number.
Reading<int> term_reading(const std::string& typed) {
  // Worked on as a copy, because the trailing blanks and the m are cut off: "18m " becomes "18m",
  // then "18".
  std::string text = typed;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const bool months = !text.empty() && (text.back() == 'm' || text.back() == 'M');
  if (months) text.pop_back();
  // The unit is settled first, since it decides which figure's rules the number is read by.
  const Reading<Single> number = figure_reading(months ? LoanFigure::TermMonths : LoanFigure::TermYears, text);
  if (!number.value) return {std::nullopt, number.problem};
  // The cast drops any fraction before years become months: "30" gives 360, "18m" gives 18.
  const int count = static_cast<int>(*number.value);
  return {months ? count : count * 12, {}};
}

// The monthly extra: an amount, from the first month or from the month
// after its @. Empty: none.
Reading<std::optional<ExtraAnswer>> extra_reading(const std::string& typed, TableMonth first) {
  // A blank answer is taken, with nothing inside it. A bare nullopt here would count as a refusal,
  // and the question could not be skipped.
  if (typed.find_first_not_of(' ') == std::string::npos) return {std::optional<ExtraAnswer>{}, {}};
  ExtraAnswer answer = read_extra(typed);
  if (!answer.amount) return {std::nullopt, answer.problem};
  if (answer.month) {
    // An empty text means that the month will do. An extra without a month is not checked, as it
    // starts at the first payment.
    std::string problem = month_before_first_payment(*answer.month, first);
    if (!problem.empty()) return {std::nullopt, problem};
  }
  return {std::optional<ExtraAnswer>{std::move(answer)}, {}};
}

// Lump sums, separated by blanks, each with its month. Empty: none.
Reading<std::vector<LumpSum>> lumps_reading(const std::string& typed, TableMonth first) {
  std::vector<LumpSum> lumps;
  std::size_t at = 0;
  while ((at = typed.find_first_not_of(' ', at)) != std::string::npos) {
    // The last piece has no blank after it, so find gives npos and the end of the text is used.
    // "2500@12/2030 100@6/2031" is cut at 0 to 12, then at 13 to 23.
    const std::size_t end = std::min(typed.find(' ', at), typed.size());
    const ExtraAnswer answer = read_extra(typed.substr(at, end - at));
    if (!answer.amount) return {std::nullopt, answer.problem};
    // Unlike the monthly extra, a lump sum has no month to fall back on. One refused piece refuses
    // the whole answer, and the lumps already read are dropped.
    if (!answer.month) return {std::nullopt, std::string(LumpWithoutMonth)};
    std::string problem = month_before_first_payment(*answer.month, first);
    if (!problem.empty()) return {std::nullopt, problem};
    // Kept in the order typed; two sums in the same month stay two entries.
    lumps.push_back({*answer.amount, *answer.month});
    at = end;
  }
  return {std::move(lumps), {}};
}

// The form on the screen: it writes the labels, runs the answer fields and shows the messages. It
// holds only references, so the console and the settings must outlive it.
class QuestionScreen {
 public:
  QuestionScreen(Console& console, const ColourSettings& settings) : console_(console), settings_(settings) {}

  // To be called before the questions. The text of the F or D question is written here, because
  // ask_kind handles only its field; the other labels appear when their questions are reached.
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

  // F or D, in either case, or Enter for the kind shown from the last
  // visit; ESC gives nothing.
  std::optional<PaymentMode> ask_kind(std::optional<PaymentMode> last) {
    const LineField field = field_at(KindAnswerRow);
    show_answer(console_, field, last ? kind_text(*last) : "");
    for (;;) {
      wait_for_key(console_);
      const std::string key = upper_case(console_.LastKey);
      if (is_escape(key)) return std::nullopt;
      std::optional<PaymentMode> kind;
      if (key == "F") kind = Fixed;
      if (key == "D") kind = Decreasing;
      // On a first visit there is no last kind, so Enter leaves this empty and the loop waits for
      // another key.
      if (key == EnterKey) kind = last;
      if (kind) {
        show_answer(console_, field, kind_text(*kind));
        return kind;
      }
    }
  }

  // The question at its row, asked until its answer is taken, starting from
  // the answer in `typed`, which keeps the answer as it was last typed.
  template <typename Value, typename Read>
  std::optional<Value> ask(int row, std::string_view label, std::string& typed, Read read, int width = AnswerWidth) {
    write_label(row, label);
    const LineField field = field_at(row, width);
    for (;;) {
      const auto answer = edit_line(console_, field, typed);
      if (!answer) return std::nullopt;
      // Stored before it is checked, so that a refused text is in the field again for correcting,
      // and is still there on the next visit if ESC follows.
      typed = *answer;
      Reading<Value> reading = read(*answer);
      if (reading.value) {
        // Clears the message that an earlier refusal of this question may have left.
        write_message(MessageRow, "");
        return std::move(reading.value);
      }
      write_message(MessageRow, reading.problem);
    }
  }

  std::optional<Single> ask_figure(int row, std::string_view label, LoanFigure figure, std::string& typed) {
    return ask<Single>(row, label, typed, [figure](const std::string& text) { return figure_reading(figure, text); });
  }

  // A figure shown, not asked.
  void show(int row, std::string_view label, const std::string& value) {
    write_label(row, label);
    show_answer(console_, field_at(row), value);
  }

  void write_message(int row, std::string_view text) {
    TextScreen& screen = console_.screen;
    // A message too long for the text's column starts the row.
    const int room = TextScreen::Columns - (TextColumn - 1);
    // On an 80-column row, a text of up to 78 characters starts at column 3; one of 79 or 80
    // starts at column 1 to fit.
    const int column = static_cast<int>(text.size()) <= room ? TextColumn : 1;
    screen.locate(row, 1);
    screen.set_colours(MessageForeground, settings_.background(ColourPair::TitleScreen));
    // The cells to the left are overwritten too, since the message before may have started at
    // column 1.
    screen.write(blanks(column - 1));
    screen.write(text);
    // The rest of the row is blanked: a shorter message replaces a longer one.
    screen.write(blanks(std::max(0, TextScreen::Columns - (column - 1) - static_cast<int>(text.size()))));
  }

 private:
  static std::string kind_text(PaymentMode kind) { return kind == Decreasing ? "D  Decreasing" : "F  Fixed"; }

  LineField field_at(int row, int width = AnswerWidth) const {
    return {row, AnswerColumn, width, settings_.foreground(ColourPair::TitleBox),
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

// `answers` is both read and changed, even when nothing is returned. Each question returns at once
// on ESC, so half-filled figures do not reach the caller.
std::optional<LoanFigures> ask_loan_figures(Console& console, const ColourSettings& settings, MenuChoice option,
                                            LoanAnswers& answers) {
  QuestionScreen screen(console, settings);
  screen.draw(option);

  LoanFigures figures;
  const auto kind = screen.ask_kind(answers.payment_mode);
  if (!kind) return std::nullopt;
  figures.payment_mode = *kind;
  // ask_kind does not store its answer as ask does, so it is kept here, before the next question
  // can be left with ESC.
  answers.payment_mode = kind;

  const auto balance = screen.ask_figure(BalanceRow, BalanceLabel, LoanFigure::TotalBalance, answers.balance);
  if (!balance) return std::nullopt;
  figures.balance = *balance;
  // A decreasing plan is not asked for a payment or a term; the payment's row shows the computed
  // first payment instead, which needs only the balance.
  if (figures.payment_mode == Decreasing) {
    screen.show(PaymentRow, FirstPaymentLabel, money_text(first_decreasing_payment(figures.balance)));
  }

  const auto rate = screen.ask_figure(RateRow, RateLabel, LoanFigure::InterestRate, answers.rate);
  if (!rate) return std::nullopt;
  figures.annual_rate = *rate;

  if (figures.payment_mode == Fixed) {
    // An empty answer gives the term instead.
    const auto payment = screen.ask<std::optional<Single>>(
        PaymentRow, PaymentLabel, answers.payment, [](const std::string& text) -> Reading<std::optional<Single>> {
          // A blank is taken as an answer here, which leads to the question for the term below.
          if (text.find_first_not_of(' ') == std::string::npos) return {std::optional<Single>{}, {}};
          Reading<Single> reading = figure_reading(LoanFigure::MonthlyPayment, text);
          if (!reading.value) return {std::nullopt, reading.problem};
          return {std::optional<Single>{reading.value}, {}};
        });
    // Two different empties: no `payment` at all is ESC, while a `payment` with nothing in it is
    // the blank answer.
    if (!payment) return std::nullopt;
    figures.monthly_payment = *payment;
    if (figures.monthly_payment) {
      // The balance, rate and payment are set by now, but the start month and year are not, so the
      // warning must not depend on them. It has a row of its own because ask clears the message
      // row after each answer taken.
      if (const auto warning = payment_warning(scenario_of(figures))) screen.write_message(WarningRow, *warning);
    } else {
      const auto term = screen.ask<int>(TermRow, TermLabel, answers.term, term_reading);
      if (!term) return std::nullopt;
      figures.term_months = *term;
    }
  }

  const auto month = screen.ask_figure(StartMonthRow, MonthLabel, LoanFigure::MonthToStart, answers.month);
  if (!month) return std::nullopt;
  figures.start_month = *month;

  const auto year = screen.ask_figure(StartYearRow, YearLabel, LoanFigure::YearToStart, answers.year);
  if (!year) return std::nullopt;
  figures.start_year = static_cast<Integer>(*year);
  // Needs both the start month and the year, so it cannot be worked out earlier. The two readers
  // below hold a copy of it.
  const TableMonth first = first_month(figures);

  const auto extra = screen.ask<std::optional<ExtraAnswer>>(
      ExtraRow, ExtraLabel, answers.extra, [first](const std::string& text) { return extra_reading(text, first); });
  if (!extra) return std::nullopt;
  if (*extra) {
    // The amount is there whenever an extra is, as extra_reading refuses an answer without one.
    // "100" runs from the first payment's month, "100@3/2027" from March 2027. After a blank
    // answer the extras keep their initial values.
    figures.extras.monthly = *(*extra)->amount;
    figures.extras.monthly_from = (*extra)->month.value_or(first);
  }

  const auto lumps = screen.ask<std::vector<LumpSum>>(
      LumpsRow, LumpsLabel, answers.lumps, [first](const std::string& text) { return lumps_reading(text, first); },
      LumpsWidth - 1);
  if (!lumps) return std::nullopt;
  // May be an empty list, which is how a blank answer for the lump sums arrives.
  figures.extras.lumps = *lumps;
  return figures;
}

}  // namespace kvdemo

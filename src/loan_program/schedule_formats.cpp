/*
 * Writes finished schedules as CSV or JSON text. Each format has one overload for the table in
 * single precision and one for the schedule in cents; they turn figures into text with money_text
 * and cents_text respectively, and share the helpers that lay out months, rows and objects, which
 * keeps the two kinds alike in shape. JSON is built from the inside out: rows and plans become
 * strings first, and these are then set into the enclosing object as ready values. The figures are
 * taken as they stand, apart from the total paid in cents, which is added up here.
 */
#include "loan_program/schedule_formats.hpp"

#include <array>
#include <vector>

#include "loan_program/loan_figures.hpp"

namespace kvdemo {

namespace {

// Built by appending: GCC 12 at -O3 gives a false -Wrestrict warning for a
// literal put before a temporary string.
std::string two_digits(int value) {
  // 3 gives "03" and 11 gives "11"; meant for months, so neither negative nor longer numbers are
  // provided for.
  std::string text = value < 10 ? "0" : "";
  text += std::to_string(value);
  return text;
}

// The first columns of a CSV line: number, date, month, year.
std::string csv_month(int number, TableMonth month) {
  // Payment 1 in March 2026 gives "1,2026-03,3,2026". There is no comma at the end, so the callers
  // put one before each figure.
  return std::to_string(number) + ',' + iso_month(month) + ',' + std::to_string(month.month) + ',' +
         std::to_string(month.year);
}

// JSON is written here by hand: every text in it is the program's own
// (keys, ISO dates, month names) and needs no escaping, and every figure is
// a decimal text already rounded to the cent as the table shows it, which a
// JSON library would hold as a binary double and write back in its own way.
class JsonObject {
 public:
  // The indent is that of the closing brace, and the keys stand two spaces further in. The opening
  // brace gets none, because it follows a key or a bracket on the same line.
  explicit JsonObject(std::string indent) : indent_(std::move(indent)) {}
  // The value goes in as it is, so it must already be valid JSON: a number, or a finished object
  // or array. Keys appear in the order of the calls, and a key given twice would be written twice.
  JsonObject& raw(std::string_view key, const std::string& value) {
    text_ += (text_.empty() ? "{\n" : ",\n") + indent_ + "  \"" + std::string(key) + "\": " + value;
    return *this;
  }
  JsonObject& text(std::string_view key, const std::string& value) { return raw(key, "\"" + value + "\""); }
  JsonObject& number(std::string_view key, long long value) { return raw(key, std::to_string(value)); }
  JsonObject& boolean(std::string_view key, bool value) { return raw(key, value ? "true" : "false"); }
  // Leaves the object unchanged; one without keys becomes "{}".
  std::string done() const { return text_.empty() ? "{}" : text_ + "\n" + indent_ + "}"; }

 private:
  std::string indent_;
  // The object so far, without its closing brace. Being empty is the sign that the next key is the
  // first and needs the brace in place of a comma.
  std::string text_;
};

// Each item must be a finished JSON value. As with JsonObject, the indent is that of the closing
// bracket.
std::string json_array(const std::vector<std::string>& items, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string text = "[";
  // The separator goes before each item and not after it, so no comma is left behind the last one,
  // which JSON does not allow.
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ",\n" : "\n") + indent + "  " + items[i];
  return text + "\n" + indent + "]";
}

std::string plan_json(const PlanSummary& plan, const std::string& indent) {
  JsonObject object(indent);
  // Money goes through raw and so stands without quotes, as a number; only the mode and the month
  // are strings.
  object.text("payment_mode", plan.payment_mode == Decreasing ? "decreasing" : "fixed")
      .raw("payment", money_text(plan.payment))
      .number("payments", plan.payments)
      .boolean("paid_off", plan.paid_off)
      .text("last_month", iso_month(plan.last_month))
      .raw("total_paid", exact_money_text(plan.total_paid))
      .raw("total_interest", money_text(plan.total_interest))
      .raw("balance_left", money_text(plan.balance_left));
  return object.done();
}

// What does not apply is left out and not written as null, so a reader has to test for the key.
std::string summary_json(const LoanSummary& summary, const std::string& indent) {
  JsonObject object(indent);
  object.raw("plan", plan_json(summary.plan, indent + "  "));
  if (summary.with_extras) object.raw("with_extras", plan_json(*summary.with_extras, indent + "  "));
  // Tests whether there is a figure, not whether it is above zero: a saving of 0 months is still
  // written.
  if (summary.months_saved) object.number("months_saved", *summary.months_saved);
  if (summary.interest_saved) object.raw("interest_saved", exact_money_text(*summary.interest_saved));
  if (!summary.offers.empty()) {
    std::vector<std::string> offers;
    for (const PaymentForYears& offer : summary.offers) {
      offers.push_back("{\"years\": " + std::to_string(offer.years) +
                       ", \"payment\": " + money_text(offer.payment.payment) + "}");
    }
    object.raw("offers", json_array(offers, indent + "  "));
  }
  return object.done();
}

// One row of the "rows" array, on one line.
std::string row_json(int number, TableMonth month, const std::array<std::string, 7>& figures) {
  // The order is that of the arrays both schedule_json overloads pass in. All the figures are
  // strings, so two swapped ones would compile and end up under the wrong keys.
  static constexpr std::array<const char*, 7> Keys{"balance", "payment",     "extra",         "interest",
                                                   "principal", "new_balance", "total_interest"};
  std::string text = "{\"number\": " + std::to_string(number) + ", \"date\": \"" + iso_month(month) + "\"";
  for (std::size_t k = 0; k < Keys.size(); ++k) text += std::string(", \"") + Keys[k] + "\": " + figures[k];
  return text + "}";
}

// The outer paid_off speaks for the rows given here, while those inside the summary speak for the
// table's plans.
std::string whole_json(const LoanSummary& summary, const char* arithmetic, const std::vector<std::string>& rows,
                       bool paid_off, const std::string& cents_summary = {}) {
  JsonObject object("");
  object.text("arithmetic", arithmetic).raw("summary", summary_json(summary, "  "));
  // An empty text means the rows are the table's own, and the key is left out.
  if (!cents_summary.empty()) object.raw("cents_summary", cents_summary);
  object.boolean("paid_off", paid_off).raw("rows", json_array(rows, "  "));
  return object.done() + "\n";
}

// What the lender's schedule comes to, from its own rows.
std::string cents_summary_json(const CentsSchedule& schedule) {
  Cents paid = 0;
  for (const CentsRow& row : schedule.rows) paid += row.payment;
  JsonObject object("  ");
  object.raw("payment", cents_text(schedule.payment)).number("payments", static_cast<long long>(schedule.rows.size()));
  // back() must not be called on an empty list, so a schedule without rows gets only its payment
  // and a count of 0. The interest is a running total and is taken from the last row; the payments
  // have no such column and are summed above.
  if (!schedule.rows.empty()) {
    const CentsRow& last = schedule.rows.back();
    object.text("last_month", iso_month(last.month))
        .raw("total_paid", cents_text(paid))
        .raw("total_interest", cents_text(last.total_interest))
        .raw("balance_left", cents_text(last.new_balance));
  }
  return object.done();
}

}  // namespace

std::string schedule_json(const LoanSummary& summary, const PlainTable& shown) {
  std::vector<std::string> rows;
  for (const MonthRow& row : shown.rows) {
    rows.push_back(row_json(row.number, {row.month, row.year},
                            {money_text(row.balance), money_text(row.payment), money_text(row.extra),
                             money_text(row.interest), money_text(row.principal), money_text(row.new_balance),
                             money_text(row.total_interest)}));
  }
  // The word in "arithmetic" tells a reader which of the two kinds of rows follows.
  return whole_json(summary, "single", rows, shown.paid_off);
}

std::string schedule_json(const LoanSummary& summary, const CentsSchedule& shown) {
  std::vector<std::string> rows;
  for (const CentsRow& row : shown.rows) {
    rows.push_back(row_json(row.number, row.month,
                            {cents_text(row.balance), cents_text(row.payment), cents_text(row.extra),
                             cents_text(row.interest), cents_text(row.principal), cents_text(row.new_balance),
                             cents_text(row.total_interest)}));
  }
  // paid_off comes from the cents schedule and not from the summary, because it describes these
  // rows.
  return whole_json(summary, "cents", rows, shown.paid_off, cents_summary_json(shown));
}

std::string iso_month(TableMonth month) {
  // The year is not padded, so the texts have the ISO form, and sort by date, for years of four
  // digits.
  std::string text = std::to_string(month.year);
  text += '-';
  text += two_digits(month.month);
  return text;
}

std::string schedule_csv(const PlainTable& table) {
  std::string text(CsvHeader);
  text += '\n';
  for (const MonthRow& row : table.rows) {
    text += csv_month(row.number, {row.month, row.year});
    // The order must match the figures in CsvHeader. The extra payment has no column there, so it
    // shows only in the JSON rows.
    for (Single figure : {row.balance, row.payment, row.interest, row.principal, row.new_balance, row.total_interest}) {
      text += ',' + money_text(figure);
    }
    text += '\n';
  }
  return text;
}

std::string schedule_csv(const CentsSchedule& schedule) {
  std::string text(CsvHeader);
  text += '\n';
  for (const CentsRow& row : schedule.rows) {
    text += csv_month(row.number, row.month);
    // The same six figures in the same order as for the table above; both share one header, so a
    // change to one list belongs in the other.
    for (Cents figure : {row.balance, row.payment, row.interest, row.principal, row.new_balance, row.total_interest}) {
      text += ',' + cents_text(figure);
    }
    text += '\n';
  }
  return text;
}

}  // namespace kvdemo

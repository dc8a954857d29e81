/*
 * Holds the demonstration's text as compile-time tables that run_demonstration plays in order.
 * Small constexpr helpers build the entries, the text lines with a check against the panel area,
 * and each page is an array of them. Pages then adds whether the panels are blanked first and how
 * the page ends. Entries run in array order, so the position of an example among the lines decides
 * what is on the screen before its table and what appears after it. The text runs on from page to
 * page, often in mid-sentence.
 */
#include "demonstration/narrative.hpp"

#include <array>
#include <stdexcept>

namespace kvdemo {

namespace {

// A panel line at its row. The pages are constants, so a line that does not
// fit the panel's text area (rows 6 to 17, 27 characters) stops the build.
constexpr NarrativeEntry panel_line(PanelSide panel, int row, std::string_view text) {
  // Both row limits are inclusive and 27 characters still fit: "$183.01 instead of $517.42," on
  // Page4 is exactly 27. Leading spaces used as indents count too. The cast avoids comparing the
  // unsigned size with a signed int.
  if (row < demo_frame::FirstTextRow || row > demo_frame::LastTextRow || text.size() > static_cast<std::size_t>(demo_frame::PanelLineWidth)) {
    // A throw cannot be part of a constant expression, so reaching it while a constexpr page array
    // is being built is a compile error and not a run-time exception.
    throw std::logic_error("a narrative line outside its panel's text area");
  }
  // The closing 0 marks a text line: show_page writes entries whose example is 0 and runs a worked
  // example for other values.
  return {panel, row, text, 0};
}
// The pages build their text through left and right, so no line skips the check in panel_line.
constexpr NarrativeEntry left(int row, std::string_view text) { return panel_line(PanelSide::Left, row, text); }
constexpr NarrativeEntry right(int row, std::string_view text) { return panel_line(PanelSide::Right, row, text); }
// A worked example point; the example's own data gives its prompt place.
constexpr NarrativeEntry example(int number) { return {PanelSide::Left, 0, {}, number}; }

// A blank line between paragraphs is a single space.
constexpr std::string_view Blank = " ";

// The array's size is deduced, so a line can be added or dropped without changing a count. The
// left panel's rows come first, then the right's, which is the reading order. The last sentence
// continues on Page2, so an edit at a page's edge has to be matched on the next page.
constexpr std::array Page1{
    left(6, "Welcome to the KELVARIN"),
    left(7, "demonstration. This short"),
    left(8, "tour shows why paying off"),
    left(9, "a loan of any kind, be it"),
    left(10, "a credit card, a car loan"),
    left(11, "or a home mortgage, in"),
    left(12, "less time will save you"),
    left(13, "money in the long run."),
    left(14, "A debt can go down in one"),
    left(15, "of two ways:"),
    left(16, Blank),
    left(17, "  1) The minimum payment"),
    right(6, "     due goes down as the"),
    right(7, "     balance goes down, as"),
    right(8, "     with revolving store"),
    right(9, "     accounts and credit"),
    right(10, "     cards."),
    right(11, "  2) The payment is the"),
    right(12, "     same each month, no"),
    right(13, "     matter the balance,"),
    right(14, "     as with mortgages,"),
    right(15, "     car and bank loans."),
    right(16, Blank),
    right(17, "Now, stop and think for a"),
};

constexpr std::array Page2{
    left(6, "moment, and consider this"),
    left(7, "well-known fact of life:"),
    left(8, Blank),
    left(9, "The first aim of all"),
    left(10, "retail businesses is to"),
    left(11, "move as much money as they"),
    left(12, "can out of YOUR pocket and"),
    left(13, "into THEIR pocket."),
    left(14, Blank),
    left(15, "In years gone by, a store"),
    left(16, "set its prices simply: the"),
    left(17, "wholesale cost of an item,"),
    right(6, "plus a mark-up to cover"),
    right(7, "the store's expenses and a"),
    right(8, "fair profit, made up the"),
    right(9, "retail price."),
    right(10, Blank),
    right(11, "Then came the time-payment"),
    right(12, "plan, which was both good"),
    right(13, "and bad for the buyer. It"),
    right(14, "was good because you could"),
    right(15, "take the goods home right"),
    right(16, "away for a small sum each"),
    right(17, "month. The bad side is a"),
};

// Right row 11 is left free because example 1 writes its prompt, and later its star line, there.
// The lines after the example appear once the table has closed, in the yellow on blue that
// run_worked_example leaves current. Their figures are plain text, not taken from the table, so a
// change to example 1's data has to be repeated here by hand.
constexpr std::array Page3{
    left(6, "little harder to see, so"),
    left(7, "let me show it to you."),
    left(8, Blank),
    left(9, "A young couple we know had"),
    left(10, "their laundry done outside"),
    left(11, "the home at a cost of $20"),
    left(12, "a month. A store offered"),
    left(13, "them a washer and dryer"),
    left(14, "for only $24 a month, so"),
    left(15, "buying them seemed a wise"),
    left(16, "move. The price of the pair"),
    left(17, "was $845."),
    right(6, "The interest rate was"),
    right(7, "21.84% a year. The couple"),
    right(8, "ran the figures through an"),
    right(9, "earlier version of this"),
    right(10, "program, with this result:"),
    example(1),
    right(12, "It would take them 4 years"),
    right(13, "and 8 months to pay off"),
    right(14, "the $845, and the interest"),
    right(15, "alone would come to"),
    right(16, "$517.42. In other words,"),
    right(17, "the merchant's friendly,"),
};

// Right row 7 is kept for example 2. The page still relies on example 1's result, $845 + $517.42 =
// $1362.42, and sets example 2's $183.01 against it.
constexpr std::array Page4{
    left(6, "low monthly payments had"),
    left(7, "raised the true price of"),
    left(8, "the washer and dryer from"),
    left(9, "$845 to $1362.42, which is"),
    left(10, "$845 + $517.42. That is"),
    left(11, "hardly the bargain it"),
    left(12, "first seemed to be."),
    left(13, Blank),
    left(14, "Next, they used KELVARIN"),
    left(15, "to see what would happen"),
    left(16, "if they paid $48 a month"),
    left(17, "instead of $24."),
    right(6, "Here is what they found:"),
    example(2),
    right(8, "The interest fell to"),
    right(9, "$183.01 instead of $517.42,"),
    right(10, "and the debt was paid off"),
    right(11, "in 1 year and 9 months"),
    right(12, "instead of 4 years and 8"),
    right(13, "months. The couple had to"),
    right(14, "accept the high rate, as"),
    right(15, "they had no credit history"),
    right(16, "yet, and without one no"),
    right(17, "bank would agree to lend"),
};

// Example 3 must stay the last entry: it blanks both panels when its table closes, so the lines
// above it are gone by then. Its prompt takes right row 17, below the last text line.
constexpr std::array Page5{
    left(6, "them the money for their"),
    left(7, "purchase."),
    left(8, Blank),
    left(9, "But they saw that the"),
    left(10, "terms were in their own"),
    left(11, "hands, so they decided to"),
    left(12, "pay as much as they could"),
    left(13, "afford each month."),
    left(14, Blank),
    left(15, "You can use this program"),
    left(16, "in just the same way to"),
    left(17, "look over all of your"),
    right(6, "credit dealings, and save"),
    right(7, "yourself a good deal of"),
    right(8, "money over the years to"),
    right(9, "come."),
    right(10, Blank),
    right(11, "Now a word of warning. Let"),
    right(12, "us see what happens when"),
    right(13, "the same $845 purchase is"),
    right(14, "put on a credit card and"),
    right(15, "only the minimum payment"),
    right(16, "is made each month:"),
    example(3),
};

// Tells the outcome of example 3, so its figures depend on that example's data. The menu option
// numbers are fixed text as well.
constexpr std::array Page6{
    left(6, "Shocking, isn't it? It"),
    left(7, "would take 14+ years to"),
    left(8, "repay the $845, and the"),
    left(9, "interest would come to"),
    left(10, "$1202.03!"),
    left(11, Blank),
    left(12, "Credit cards and revolving"),
    left(13, "accounts are wise to use"),
    left(14, "only if you make a regular"),
    left(15, "fixed payment each month,"),
    left(16, "and wiser still if you pay"),
    left(17, "off the whole balance every"),
    right(6, "month."),
    right(7, Blank),
    right(8, "Using KELVARIN is simple."),
    right(9, "Its menu offers three"),
    right(10, "options: option 2 shows"),
    right(11, "the table on the screen"),
    right(12, "only, option 3 gives you a"),
    right(13, "print-out only, and option"),
    right(14, "4 gives you both the"),
    right(15, "screen display and the"),
    right(16, "print-out."),
};

// The rate is asked for as a fraction, .165 for 16.5%, the same form the worked examples use for
// annual_rate (0.2184 for 21.84%).
constexpr std::array Page7{
    left(6, "Whichever option you pick,"),
    left(7, "KELVARIN first asks which"),
    left(8, "kind of payments you make:"),
    left(9, "fixed payments that stay"),
    left(10, "the same every month, as"),
    left(11, "with mortgage loans, or"),
    left(12, "payments that go down as"),
    left(13, "the balance goes down, as"),
    left(14, "with credit cards and"),
    left(15, "revolving accounts."),
    left(16, Blank),
    left(17, "It then asks you for these"),
    right(6, "figures:"),
    right(7, Blank),
    right(8, "  Total Balance"),
    right(9, "    No dollar signs."),
    right(10, "  Interest rate"),
    right(11, "    No percent signs. Type"),
    right(12, "    the rate in the form"),
    right(13, "    '.nnnn': for 16.5%,"),
    right(14, "    enter .165"),
    right(15, "  Month to start (1-12)"),
    right(16, "  Year to start"),
};

// Left row 15 is kept for example 4, the one example prompted in the left panel. The "over $940"
// saved is measured against the $1202.03 on Page6, so it holds while example 4's interest stays
// below $262.03.
constexpr std::array Page8{
    left(6, "KELVARIN then shows you"),
    left(7, "the full table, one page"),
    left(8, "at a time."),
    left(9, Blank),
    left(10, "Let us take one last look"),
    left(11, "at the credit card, this"),
    left(12, "time paying a fixed $30"),
    left(13, "a month instead of the"),
    left(14, "minimum payment due:"),
    example(4),
    left(16, "A modest, regular payment"),
    left(17, "saves you over $940, and"),
    right(6, "that money stays in your"),
    right(7, "pocket instead of going"),
    right(8, "into the merchant's"),
    right(9, "pocket."),
    right(10, Blank),
    right(11, "Thank you for viewing the"),
    right(12, "KELVARIN demonstration."),
    right(13, "Once you have looked over"),
    right(14, "your own loans with it,"),
    right(15, "you will find that even a"),
    right(16, "small extra payment made"),
    right(17, "regularly on any of them"),
};

// Stays on the screen while the order-form question is answered; close_demonstration blanks the
// panels after that key.
constexpr std::array Page9{
    left(6, "can save you hundreds of"),
    left(7, "dollars over the life of"),
    left(8, "a loan. Most loan"),
    left(9, "contracts let you make"),
    left(10, "extra payments without any"),
    left(11, "penalty at all. And with a"),
    left(12, "credit card, paying a"),
    left(13, "fixed amount each month is"),
    left(14, "the only way to keep the"),
    left(15, "debt under your own"),
    left(16, "control. Used properly,"),
    left(17, "KELVARIN will repay its"),
    right(6, "price to you many times"),
    right(7, "over."),
    right(8, Blank),
    right(9, "To order, send $10 with"),
    right(10, "the order form, or with"),
    right(11, "your name, address and"),
    right(12, "preferred disk size, to:"),
    right(13, "   Quillmoor Softworks"),
    right(14, "   27 Tansy Hill Road"),
    right(15, "   Marrowby, VT 05999"),
};

// Page1 needs no clear because draw_demo_frame has just drawn empty panels. Elsewhere the clear
// also brings back light green on blue: without it, Page4, Page5 and Page9 would be written in the
// yellow left by the example before them. The playing loop breaks at OrderQuestion, so a page
// placed after that one would not be shown. The spans point at the page arrays above, which exist
// for the whole run.
constexpr std::array<NarrativePage, 9> Pages{{
    {false, Page1, PageEnd::Pause},
    {true, Page2, PageEnd::Pause},
    {true, Page3, PageEnd::Pause},
    {true, Page4, PageEnd::Pause},
    // Example 3 ends the page: its table's closing key decides.
    {true, Page5, PageEnd::TableKey},
    // The panels are already blank after example 3.
    {false, Page6, PageEnd::Pause},
    {true, Page7, PageEnd::Pause},
    {true, Page8, PageEnd::Pause},
    {true, Page9, PageEnd::OrderQuestion},
}};

}  // namespace

// A view of constants with static storage, so it stays valid however long the caller keeps it.
std::span<const NarrativePage> narrative_pages() { return Pages; }

}  // namespace kvdemo

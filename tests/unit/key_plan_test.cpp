// The key waits of a whole run as the tests, the benchmark and the
// screenshot tool derive them: the waits the demonstration has, in order,
// and at each wait of a real run the prompt that its label names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/program.hpp"
#include "whole_run_keys.hpp"
#include "sample_settings.hpp"

namespace kvdemo::testing {
namespace {

std::vector<std::string> labels_of(const KeyPlan& plan) {
  std::vector<std::string> labels;
  for (const KeyWait& wait : plan.waits()) labels.push_back(wait.label);
  return labels;
}

// The table pages: 3, 1, 10 and 2 page breaks before the closing prompt.
std::vector<std::string> table(int number, int page_breaks) {
  std::vector<std::string> labels;
  for (int page = 1; page <= page_breaks; ++page) {
    labels.push_back("table " + std::to_string(number) + " page " + std::to_string(page));
  }
  labels.push_back("table " + std::to_string(number) + " close");
  return labels;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(KeyPlan, AWholeRunWaitsAtEachPauseExamplePromptAndTablePage) {
  // Pauses after pages 1 to 4 and 6 to 8; page 5 ends with the credit-card
  // table and page 9 with the order-form question.
  const std::vector<std::string> demonstration = joined({
      {"page 1", "page 2", "example 1 prompt"}, table(1, 3),
      {"page 3", "example 2 prompt"}, table(2, 1),
      {"page 4", "example 3 prompt"}, table(3, 10),
      {"page 6", "page 7", "example 4 prompt"}, table(4, 2),
      {"page 8", "order question"},
  });
  EXPECT_EQ(labels_of(KeyPlan::demonstration("N")), demonstration);
  EXPECT_EQ(labels_of(KeyPlan::program("Y")),
            joined({{"title screen"}, demonstration, {"printer prompt"}}));
  EXPECT_EQ(labels_of(KeyPlan::program("y")).back(), "printer prompt");
  EXPECT_EQ(labels_of(KeyPlan::program("n")).back(), "order question");
}

TEST(KeyPlan, EveryWaitOfARealRunShowsThePromptItsLabelNames) {
  const KeyPlan plan = KeyPlan::program("Y");
  TestConsole t(plan.keys());
  t.file_system.files["CLRVALUE"] = testing::SampleSettings;
  ProgramState state;
  run_program(t.console, state);

  ASSERT_EQ(t.keyboard.shots.size(), plan.size());
  EXPECT_EQ(t.keyboard.keys_left(), 0u);
  EXPECT_FALSE(t.printer_port.bytes.empty());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(prompt_on(t.keyboard.shots[i].screen), plan.waits()[i].kind) << plan.waits()[i].label;
    EXPECT_EQ(t.keyboard.shots[i].key, plan.keys()[i]) << plan.waits()[i].label;
  }
}

TEST(KeyPlan, AKeyPutAtAWaitIsTheKeyThatWaitTakes) {
  KeyPlan plan = KeyPlan::demonstration();
  plan.press("table 2 close", "z");
  EXPECT_EQ(plan.keys()[plan.at("table 2 close")], "z");
  EXPECT_EQ(plan.keys()[plan.at("order question")], "N");
  EXPECT_THROW(plan.at("page 5"), std::invalid_argument) << "page 5 has no pause of its own";
}

}  // namespace
}  // namespace kvdemo::testing

// Gives every test of the executable a QApplication, so that tests may draw
// text and create widgets (on the offscreen platform the tests run with).

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application_ = new QApplication(argumentCount_, arguments_); }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    int argumentCount_ = 1;
    char programName_[8] = "wgmouse";
    char* arguments_[2] = {programName_, nullptr};
    QApplication* application_ = nullptr;
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

// The registration form filled as a player fills it, a tap on each field and then the typing: each
// field is checked as it is left, never the one just tapped before anything was typed into it.
#include <gtest/gtest.h>

#include <string>

#include "game/util/MyUtils.hpp"
#include "tests/game/frontend/AccountDialogsSupport.hpp"

namespace {

struct RegisterFieldTaps : account_test::TitleFixture {
    void tapAndType(eng::InputField* field, const std::string& text) {
        const eng::Vec2 at = MyUtils::getRectArea(&field->gameObject()).center();
        app.input().tap(at);
        app.step(2);
        app.input().type(text);
        app.step(2);
    }
};

TEST_F(RegisterFieldTaps, EachFieldIsCheckedAsItIsLeft) {
    reg->show();
    app.advance(0.5);
    tapAndType(reg->emailInputer.get(), "bob@example.com");
    tapAndType(reg->pwdInputer.get(), "abcd");
    // Into the confirmation: the password just left is checked, the empty confirmation is not.
    tapAndType(reg->cfmInputer.get(), "abce");
    EXPECT_EQ(takeAlert(), "<no alert>");
    // Leaving the confirmation checks it against the password.
    app.input().tap(MyUtils::getRectArea(&reg->emailInputer->gameObject()).center());
    app.step(2);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_PASSWORD_CONFIRM_FAILED"));
}

}  // namespace

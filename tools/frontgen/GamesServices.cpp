// The games-services manager of the run with the desktop account's faces (sign-in
// question, achievement toast, achievements list), and the come-back reminder. Both are
// made in the splash scene and kept across loads.
#include "FrontScenes.h"
#include "Sprites.h"

namespace frontgen {
namespace {

constexpr const char* kRoot = "GamesServices";
// Sets both the labels made and the paths listed for them. Ten is what the card holds: Row9 is
// centred 434 below the top, while an eleventh row at 470 would reach down to 487, past the top of
// Close at 485.
constexpr int kAchievementRows = 10;

// Paths start at the scene root, so they hold only while the object is named kRoot and its
// children keep the names given below.
std::string Path(const std::string& relative) { return std::string(kRoot) + "/" + relative; }
J Op(const std::string& component, const std::string& op) { return Action(kRoot, component, op); }

J SignInPanel() {
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {560, 240}}, colour::kPaper,
                   {Label("Message", {{0.5f, 0.5f}, {0, 40}, {520, 90}}, "", 32, colour::kInk, true),
                    Button("Confirm", {{0.5f, 0.0f}, {120, 55}, {200, 64}}, colour::kGreen, "Sign in", {Op("AccountDialog", "Confirm")}, 28),
                    Button("Cancel", {{0.5f, 0.0f}, {-120, 55}, {200, 64}}, colour::kRed, "Cancel", {Op("AccountDialog", "Cancel")}, 28)});
    return Inactive(Stretched("SignInPanel", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}}, {card}));
}

J Toast() {
    // The label is 630 wide and shifted 25 to the right, so it runs from 60 to 690 of the toast's
    // 700 and leaves the left end to the cup, centred at 40.
    J toast = Panel("Toast", {{0.5f, 0.0f}, {0, 70}, {700, 70}}, colour::kDarkWood,
                    {Picture("Cup", {{0.0f, 0.5f}, {40, 0}, {44, 44}}, kDiscSprite, colour::kGold),
                     Label("Label", {{0.5f, 0.5f}, {25, 0}, {630, 60}}, "", 26, colour::kGold, true)});
    return Inactive(toast);
}

J AchievementsPanel() {
    std::vector<J> rows;
    for (int i = 0; i < kAchievementRows; ++i)
        rows.push_back(Label("Row" + std::to_string(i), {{0.0f, 1.0f}, {40, -110.0f - 36.0f * float(i)}, {640, 34}, {0.0f, 0.5f}}, "",
                             24, colour::kInk, false, "MiddleLeft"));
    // Putting the title in front of the rows upsets no reference, as RowPaths finds them by name
    // and not by position.
    rows.insert(rows.begin(), Label("Title", {{0.5f, 1.0f}, {0, -50}, {600, 60}}, "Achievements", 40, colour::kInk, true));
    rows.push_back(Button("Close", {{0.5f, 0.0f}, {0, 45}, {200, 60}}, colour::kWood, "Close", {Op("AchievementList", "Close")}, 26));
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {720, 560}}, colour::kPaper, rows);
    return Inactive(Stretched("AchievementsPanel", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}}, {card}));
}

J RowPaths() {
    J rows = J::array();
    for (int i = 0; i < kAchievementRows; ++i) rows.push_back(Path("AchievementsPanel/Card/Row" + std::to_string(i)));
    return rows;
}

}  // namespace

J GamesServices() {
    // The dialog, toast and list components sit on the root, not in their panels, which start
    // inactive; each reaches its panel and texts by path. The two listeners turn event channels
    // into operations on the manager, so whoever raises them needs no path to this object.
    return RootCanvas(kRoot, 180,
                      {{{"type", "PGGC_Manager"},
                        {"CloudtoLocalData", "CloudToLocalData"},
                        {"signinEvent", "SigninEvent"},
                        {"signoutEvent", "SignoutEvent"}},
                       {{"type", "AccountDialog"}, {"panel", Path("SignInPanel")}, {"messageTxt", Path("SignInPanel/Card/Message")}},
                       {{"type", "AchievementToast"}, {"panel", Path("Toast")}, {"messageTxt", Path("Toast/Label")}},
                       {{"type", "AchievementList"},
                        {"panel", Path("AchievementsPanel")},
                        {"rows", RowPaths()},
                        {"unlockedColor", Vec(colour::kGreen)},
                        {"lockedColor", Vec(glm::vec4(0.45f, 0.40f, 0.35f, 1.0f))}}},
                      {Listener("SignInListener", "LeaderboardEvent", {Op("PGGC_Manager", "LogIn")}),
                       Listener("AchievementsListener", "AchievementsEvent", {Op("PGGC_Manager", "OnShowAchievements")}),
                       SignInPanel(), Toast(), AchievementsPanel()});
}

J Reminder() {
    // Built with Object and not Ui, so it has no RectTransform. NoticeText is the same name the
    // daily-reward window is given as its infomsg.
    return Object("Reminder", {{{"type", "ComebackReminder"}, {"title", "Glassfire"}, {"infomsg", "NoticeText"}, {"noticeEvent", "ReminderNotice"}}});
}

}  // namespace frontgen

/*
 * Shows achievement lines in a fixed set of text rows wired up in the scene. Creation registers a
 * handler with the desktop games platform that leads to Show, which fills the rows and then turns
 * the panel on. Close only turns the panel off; the row texts stay until the next Show.
 */
#include "game/services/AchievementList.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace glassfire {

void AchievementList::Reflect(gf::TypeBuilder<AchievementList>& t) {
    t.Field("panel", &AchievementList::panel)
        .Field("rows", &AchievementList::rows)
        .Field("unlockedColor", &AchievementList::unlockedColor)
        .Field("lockedColor", &AchievementList::lockedColor)
        .Op("Close", &AchievementList::Close);
}

void AchievementList::OnCreate() {
    DesktopGames().listShower.Set([self = gf::Ref<AchievementList>(this)](const std::vector<AchievementLine>& lines) {
        if (self) self->Show(lines);
    }, &gameObject());
}

void AchievementList::Show(const std::vector<AchievementLine>& lines) {
    if (!panel) {
        gf::log::Error("{}: AchievementList.panel is not set; the achievements cannot show", gameObject().path());
        return;
    }
    if (rows.size() < lines.size())
        gf::log::Error("{}: AchievementList has {} rows for {} achievements; the rest are not shown", gameObject().path(),
                       rows.size(), lines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row i stands for line i, so an unset row drops its line instead of shifting the later
        // ones.
        if (!rows[i]) continue;
        // With 12 rows and 10 lines, rows 10 and 11 are switched off, so nothing from an earlier,
        // longer list stays visible.
        rows[i]->gameObject().SetActive(i < lines.size());
        if (i >= lines.size()) continue;
        const AchievementLine& line = lines[i];
        rows[i]->text = fmt::format("{} {}  -  {}", line.unlocked ? "\u2713" : "\u2022", line.title, line.howTo);
        rows[i]->color = line.unlocked ? unlockedColor : lockedColor;
    }
    panel->SetActive(true);
}

void AchievementList::Close() {
    if (panel) panel->SetActive(false);
}

}  // namespace glassfire

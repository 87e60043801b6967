#pragma once
// The games-services manager as the rest of the game sees it: achievement unlocks and
// the cloud copy of the saved record. The live manager offers itself with Provide;
// without one, Get answers with a null manager that reports and uploads nothing (as the
// real one does while the player is signed out).
#include <string>

namespace gf {
class Object;
}

namespace glassfire {

class GamesService {
public:
    virtual ~GamesService() = default;

    // id: the games-service id of an achievement (see Achievements.h); 100 percent.
    virtual void callAchievement(const std::string& id) = 0;
    // data: the saved record's text as stored under "data".
    virtual void SaveToCloud(const std::string& data) = 0;
    // The player is signed in to the games service (the manager's own _isAuthenticated).
    virtual bool IsAuthenticated() const = 0;

    static GamesService* Live();
    static GamesService& Get();
    // owner: the scene object whose deletion ends the service (nullptr: until Withdraw).
    static void Provide(GamesService* service, const gf::Object* owner = nullptr);
    static void Withdraw(const GamesService* service);
};

class NullGamesService final : public GamesService {
public:
    void callAchievement(const std::string&) override {}
    void SaveToCloud(const std::string&) override {}
    bool IsAuthenticated() const override { return false; }
};

}  // namespace glassfire

#include "game/ui/PlayIcon.h"

#include "engine/platform/Log.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void PlayIcon::OnStart() {
    GameManager* gm = GameManager::instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    const std::string wanted = data ? data->adIconAndroid : std::string();
    if (wanted == kAdIconPicture) {
        picture_ = wanted;
        return;
    }
    // Our own content names the picture; anything else keeps the drawn mark and says so once.
    engine::Log::Info("Ad icon picture \"" + wanted + "\" is not drawn by the game; showing \"" + kAdIconPicture +
                      "\"");
    picture_ = kAdIconPicture;
}

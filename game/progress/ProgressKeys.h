// Every key the game keeps in the settings store, with the kind of value it holds.
#pragma once

namespace ProgressKeys {

enum class Kind { INT, FLOAT, STRING };

struct Key {
    const char* name;
    Kind kind;
};

inline constexpr Key ALL[] = {
    {"numberOfCoins", Kind::INT},
    {"maxHealth", Kind::INT},
    {"maxMana", Kind::INT},
    {"maxAttackDemage", Kind::INT},
    {"minAttackDemage", Kind::INT},
    {"attackRange", Kind::FLOAT},
    {"levelOneDone", Kind::INT},
    {"levelTwoDone", Kind::INT},
    {"levelThreeDone", Kind::INT},
    {"levelFourDone", Kind::INT},
    {"levelOneNumberOfDiamonds", Kind::INT},
    {"levelTwoNumberOfDiamonds", Kind::INT},
    {"levelThreeNumberOfDiamonds", Kind::INT},
    {"levelFourNumberOfDiamonds", Kind::INT},
    {"Tutorial_level_wintertime", Kind::STRING},
    {"CaveLeveltime", Kind::STRING},
    {"Second_level_wintertime", Kind::STRING},
    {"DungeonLeveltime", Kind::STRING},
};

}  // namespace ProgressKeys

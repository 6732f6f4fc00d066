#pragma once

#include "clothing.h"

namespace People {

/// The recipe of one sample person.
struct PersonRecipe {
    struct Amount {
        std::string name;
        float amount;
    };

    std::string id;
    std::string name;
    std::string sex;               // "female" or "male"
    std::vector<Amount> ancestry;  // "african", "asian" and "caucasian", summing to one
    float muscle = 0;              // these three run from -1 to 1
    float weight = 0;
    float height = 0;
    std::vector<Amount> features;  // further body shapes
    std::vector<Amount> skins;     // textures to blend
    unsigned skinTone;
    unsigned eyeColour;
    std::string hair;
    unsigned hairColour;
    std::string brows;
    Clothing top;
    Clothing bottom;
    Clothing shoes;
};

/// The person who ships in the app.
const PersonRecipe& DefaultPerson();

/// The people whom the sandbox hands out.
const std::vector<PersonRecipe>& ServedPeople();

}  // namespace People

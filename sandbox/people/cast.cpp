/*
 * Holds the sample people as fixed data, built on first use and handed out by reference. The skin
 * painting reads a recipe's skins and colours, and the clothing code reads its top, bottom and
 * shoes. Each recipe takes top and bottom from the same source suit, which the cut divides, and
 * both its ancestry and its skin shares add up to one.
 */
#include "cast.h"

namespace People {
namespace {

// These paths are relative to the skins folder, which BareSkin puts in front. They are constructed
// during static initialisation, so the recipes that copy them must not be requested from another
// file's static initialiser.
const std::string DarkFemale = "young_african_female/textures/young_darkskinned_female_diffuse.png";
const std::string DarkMale = "young_african_male/textures/young_darkskinned_male_diffuse.png";
const std::string AsianFemale = "young_asian_female/textures/young_lightskinned_female_diffuse3.png";
const std::string AsianMale = "young_asian_male/textures/young_lightskinned_male_diffuse3.png";
const std::string LightFemale = "young_caucasian_female/textures/young_lightskinned_female_diffuse.png";
const std::string LightMale = "young_caucasian_male/textures/young_lightskinned_male_diffuse.png";

// The colour is given twice because the initialiser is positional: the accent, which Dyed does not
// read, has to be filled before the roughness can be lowered from the default 0.85 to 0.6.
Clothing Shoes(unsigned colour) {
    return {"shoes01", Cut::ShoesWithoutSocks, {Fabric::Dyed, colour, colour, 0.6f}};
}

}  // namespace

const PersonRecipe& DefaultPerson() {
    // Designated initialisers must follow the order of the members in PersonRecipe. Weight is left
    // out here and stays zero. The skin shares set the detail and not the overall tone, because
    // BareSkin rescales the blend until its chest texel matches skinTone. The cuts of top and
    // bottom meet at height 0.12: a piece centred at 0.12 goes to the bottom and one at 0.13 to
    // the top, so no piece is worn twice or lost.
    static const PersonRecipe person = {
        .id = "robin",
        .name = "Robin",
        .sex = "male",
        .ancestry = {{"caucasian", 0.65f}, {"african", 0.2f}, {"asian", 0.15f}},
        .muscle = 0.4f,
        .height = 0.05f,
        .features = {{"chin/chin-width-max", 0.3f}, {"chin/chin-prominent-more", 0.25f}, {"head/head-square", 0.3f}},
        .skins = {{LightMale, 0.7f}, {DarkMale, 0.3f}},
        .skinTone = 0xC8957A,
        .eyeColour = 0x5A3A22,
        .hair = "short04",
        .hairColour = 0x2E231D,
        .brows = "eyebrow001",
        .top = {"male_casualsuit02", Cut::Top, {Fabric::Plain, 0x6C55D9}},
        .bottom = {"male_casualsuit02", Cut::Bottom, {Fabric::Dyed, 0x35425C}},
        .shoes = Shoes(0xDEDCD8)};
    return person;
}

// The people come in the order written here, and the reference stays valid until the program
// exits.
const std::vector<PersonRecipe>& ServedPeople() {
    // Omitted fields take the defaults of PersonRecipe, so a missing muscle or weight is zero. A
    // garment without a fabric keeps the source texture's own colours. Stripes and Checks need
    // their second colour, as an omitted accent is white. The skin, eye and hair colours have no
    // default and would become zero, which is black, so each recipe sets them. Features that exist
    // for the left and the right eye get the same amount, 0.35, to keep the face even.
    static const std::vector<PersonRecipe> people = {
        {.id = "maya",
         .name = "Maya",
         .sex = "female",
         .ancestry = {{"african", 0.75f}, {"caucasian", 0.25f}},
         .muscle = 0.2f,
         .weight = 0.15f,
         .height = 0.2f,
         .features = {{"head/head-oval", 0.5f}},
         .skins = {{DarkFemale, 0.85f}, {LightFemale, 0.15f}},
         .skinTone = 0x8F5C42,
         .eyeColour = 0x3F2617,
         .hair = "afro01",
         .hairColour = 0x241A16,
         .brows = "eyebrow010",
         .top = {"female_casualsuit01", Cut::Top, {Fabric::Plain, 0xE8AE35}},
         .bottom = {"female_casualsuit01", Cut::Bottom},
         .shoes = Shoes(0xE6E3DD)},
        {.id = "leo",
         .name = "Leo",
         .sex = "male",
         .ancestry = {{"caucasian", 1}},
         .weight = 0.9f,
         .height = 0.05f,
         .features = {{"stomach/stomach-pregnant-incr", 0.3f},
                      {"measure/measure-waist-increase", 0.7f},
                      {"measure/measure-hips-increase", 0.3f},
                      {"head/head-fat", 0.4f},
                      {"chin/chin-prominent-more", 0.3f}},
         .skins = {{LightMale, 1}},
         .skinTone = 0xDDAE94,
         .eyeColour = 0x55738C,
         .hair = "short02",
         .hairColour = 0x5E4330,
         .brows = "eyebrow001",
         .top = {"male_casualsuit03", Cut::Top, {Fabric::Checks, 0xB8433C, 0x2B2733}},
         .bottom = {"male_casualsuit03", Cut::Bottom},
         .shoes = Shoes(0x6B4229)},
        {.id = "hana",
         .name = "Hana",
         .sex = "female",
         .ancestry = {{"asian", 0.85f}, {"caucasian", 0.15f}},
         .weight = -0.25f,
         .height = 0.2f,
         .features = {{"head/head-oval", 0.6f},
                      {"eyes/l-eye-size-big", 0.35f},
                      {"eyes/r-eye-size-big", 0.35f},
                      {"eyebrows/eyebrows-trans-vert-more", 0.35f},
                      {"chin/chin-prominent-more", 0.2f}},
         .skins = {{AsianFemale, 1}},
         .skinTone = 0xD8A886,
         .eyeColour = 0x3A2418,
         .hair = "ponytail01",
         .hairColour = 0x261E20,
         .brows = "eyebrow010",
         .top = {"female_casualsuit01", Cut::Top, {Fabric::Stripes, 0xF1EEE8, 0x27365C}},
         .bottom = {"female_casualsuit01", Cut::Bottom, {Fabric::Dyed, 0xA9553C}},
         .shoes = Shoes(0x2C2C33)},
        {.id = "omar",
         .name = "Omar",
         .sex = "male",
         .ancestry = {{"african", 0.85f}, {"caucasian", 0.15f}},
         .muscle = 0.8f,
         .weight = 0.25f,
         .height = 0,
         .features = {{"chin/chin-width-max", 0.3f}, {"chin/chin-prominent-more", 0.3f}},
         .skins = {{DarkMale, 1}},
         .skinTone = 0x74492F,
         .eyeColour = 0x332014,
         .hair = "short01",
         .hairColour = 0x1B1716,
         .brows = "eyebrow001",
         .top = {"male_casualsuit06", Cut::Top, {Fabric::Plain, 0x2F9E8F}},
         .bottom = {"male_casualsuit06", Cut::Bottom, {Fabric::Dyed, 0xBBA57F}},
         .shoes = Shoes(0xE6E3DD)},
        {.id = "elise",
         .name = "Elise",
         .sex = "female",
         .ancestry = {{"caucasian", 1}},
         .weight = 0.8f,
         .height = 0.1f,
         .features = {{"head/head-oval", 0.4f},
                      {"hip/hip-scale-horiz-incr", 0.2f},
                      {"measure/measure-waist-increase", 0.4f},
                      {"head/head-fat", 0.3f}},
         .skins = {{LightFemale, 1}},
         .skinTone = 0xD8A68C,
         .eyeColour = 0x56734E,
         .hair = "Braid01",
         .hairColour = 0x6B3C24,
         .brows = "eyebrow010",
         .top = {"female_elegantsuit01", Cut::Top, {Fabric::Plain, 0x9DBBE0}},
         .bottom = {"female_elegantsuit01", Cut::Bottom, {Fabric::Plain, 0x2D3650}},
         .shoes = Shoes(0x7A4B2E)},
    };
    return people;
}

}  // namespace People

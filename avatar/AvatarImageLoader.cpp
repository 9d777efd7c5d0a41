/*
 * Lets the player step through the pictures of an avatar's layers and keeps the choice. Start
 * copies the stored indexes into the component and draws every layer; the arrow operations then go
 * through UpdateAvatarImages to Load, which moves an index within its table, and to Show, which
 * puts the picture on its layer. Steps change only the component's own indexes until
 * UpdateModIndexes copies them to ModCodeHolder, saves them for the player and records a
 * statement. Hair and back hair are separate layers that step together.
 */
#include "avatar/AvatarImageLoader.h"

#include "avatar/AvatarStore.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"

#include <array>
#include <cctype>
#include <filesystem>

// Registration happens while this static object is built, so no other code has to call it. The
// names are plain strings and do not follow when a member is renamed.
static const platform::ComponentRegistration<AvatarImageLoader> registration("AvatarImageLoader", [](auto& type) {
    type.Field("upperBodyImageContainer", &AvatarImageLoader::upperBodyImageContainer);
    type.Field("hairImageContainer", &AvatarImageLoader::hairImageContainer);
    type.Field("backHairImageContainer", &AvatarImageLoader::backHairImageContainer);
    type.Field("expressionImageContainer", &AvatarImageLoader::expressionImageContainer);
    type.Field("glassesImageContainer", &AvatarImageLoader::glassesImageContainer);
    type.Field("trousersImageContainer", &AvatarImageLoader::trousersImageContainer);
    type.Field("shoesImageContainer", &AvatarImageLoader::shoesImageContainer);
    type.Operation("OnLeftArrowClick", &AvatarImageLoader::OnLeftArrowClick);
    type.Operation("OnRightArrowClick", &AvatarImageLoader::OnRightArrowClick);
    type.Operation("UpdateModIndexes", &AvatarImageLoader::UpdateModIndexes);
});

namespace {

constexpr const char* ROOT = "Images/Avatar/";
// Saved avatars hold only table indexes, so changing the order or length of these lists changes
// which picture a saved index shows.
constexpr std::array<const char*, 3> SKINS = {"Black", "White", "Yellow"};
constexpr std::array<const char*, 4> HAIR_COLOURS = {"Black", "Brown", "Gold", "Red"};
constexpr int SHORT_STYLES = 5;
// The long styles' picture numbers at places 5 to 8 of a colour group: fronts and backs pair as (1, 1), (2, 2),
// (1, 2) and (2, 1).
constexpr std::array<int, 4> LONG_FRONT = {1, 2, 1, 2};
constexpr std::array<int, 4> LONG_BACK = {1, 2, 2, 1};

// File numbers start at 1 and indexes at 0: in Numbered("Face/Glasses/", 6), index 0 is
// Images/Avatar/Face/Glasses/1.
std::vector<std::string> Numbered(const std::string& folder, int count) {
    std::vector<std::string> table;
    for (int i = 1; i <= count; ++i)
        table.push_back(ROOT + folder + std::to_string(i));
    return table;
}

// The hair and back-hair tables share their groups and places; they differ in what the places hold.
std::vector<std::string> HairGroups(bool back) {
    // Four colours of nine places give 36 entries. Index 16 is place 7 of the second colour: the
    // front table holds Hair/Long/Front/Brown/1 and the back table Hair/Long/Back/Brown/2.
    std::vector<std::string> table;
    for (const char* colour : HAIR_COLOURS) {
        for (int p = 0; p < SHORT_STYLES; ++p)
            table.push_back(back ? std::string(ROOT) + "Face/Glasses/" + std::to_string(p + 1)
                                 : std::string(ROOT) + "Hair/Short/" + colour + "/" + std::to_string(p + 1));
        for (std::size_t p = 0; p < LONG_FRONT.size(); ++p)
            table.push_back(std::string(ROOT) + "Hair/Long/" + (back ? "Back/" : "Front/") + colour + "/" +
                            std::to_string(back ? LONG_BACK[p] : LONG_FRONT[p]));
    }
    return table;
}

} // namespace

// Seven pictures in three skins, with the skin changing fastest: index 10 gives 10 % 3 = 1, White,
// and 10 / 3 + 1 = 4, so UpperBody/White/4. The table is built on the first call and then reused.
const std::vector<std::string>& AvatarImageLoader::UpperBodyTable() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> entries;
        for (int i = 0; i < 21; ++i)
            entries.push_back(std::string(ROOT) + "UpperBody/" + SKINS[static_cast<std::size_t>(i % 3)] + "/" +
                              std::to_string(i / 3 + 1));
        return entries;
    }();
    return table;
}

const std::vector<std::string>& AvatarImageLoader::HairTable() {
    static const std::vector<std::string> table = HairGroups(false);
    return table;
}

// Must stay as long as HairTable, or the two indexes would wrap at different places and fronts
// would lose their backs.
const std::vector<std::string>& AvatarImageLoader::BackHairTable() {
    static const std::vector<std::string> table = HairGroups(true);
    return table;
}

// The count is not checked against the files on disk, so it has to match the pictures numbered
// from 1; the same goes for the tables below.
const std::vector<std::string>& AvatarImageLoader::ExpressionTable() {
    static const std::vector<std::string> table = Numbered("Face/Expressions/", 9);
    return table;
}

const std::vector<std::string>& AvatarImageLoader::GlassesTable() {
    static const std::vector<std::string> table = Numbered("Face/Glasses/", 6);
    return table;
}

const std::vector<std::string>& AvatarImageLoader::TrousersTable() {
    static const std::vector<std::string> table = Numbered("LowerBody/Trousers/", 4);
    return table;
}

const std::vector<std::string>& AvatarImageLoader::ShoesTable() {
    static const std::vector<std::string> table = Numbered("LowerBody/Shoes/", 4);
    return table;
}

// Lowers the case of the first folder only: Images/Avatar/Hair/Short/Black/1 becomes
// images/Avatar/Hair/Short/Black/1.svg. The .png is chosen only when an engine is running, the
// .svg is missing and the .png exists; in every other case the name ends in .svg.
std::string AvatarImageLoader::SpriteFile(const std::string& resourcePath) {
    std::string file = resourcePath;
    for (char& c : file) {
        if (c == '/')
            break;
        // The cast to unsigned char matters because tolower is undefined for negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    platform::Engine* engine = platform::Engine::Current();
    if (engine != nullptr) {
        std::error_code error;
        const std::filesystem::path assets(engine->assetsPath());
        if (!std::filesystem::exists(assets / (file + ".svg"), error) &&
            std::filesystem::exists(assets / (file + ".png"), error))
            return file + ".png";
    }
    return file + ".svg";
}

void AvatarImageLoader::Start() {
    // The player's own confirmed avatar, also after a restart or when another player used the device in this run.
    AvatarStore::LoadIntoSharedState();
    // Copied only after the load above, which fills the shared state these lines read.
    currentUpperBodyIndex = ModCodeHolder::currentUpperBodyIndex;
    currentHairIndex = ModCodeHolder::currentHairIndex;
    currentBackHairIndex = ModCodeHolder::currentBackHairIndex;
    currentExpressionIndex = ModCodeHolder::currentExpressionIndex;
    currentGlassesIndex = ModCodeHolder::currentGlassesIndex;
    currentTrousersIndex = ModCodeHolder::currentTrousersIndex;
    currentShoesIndex = ModCodeHolder::currentShoesIndex;
    // Direction 0 shows the current pictures without stepping, and Load still pulls a stored index
    // that is out of range back into its table. Back hair is not listed because "Hair" draws both
    // hair layers.
    for (const char* part : {"UpperBody", "Hair", "Expression", "Glasses", "Trousers", "Shoes"})
        UpdateAvatarImages(part, 0);
}

void AvatarImageLoader::OnLeftArrowClick(std::string bodyPart) {
    UpdateAvatarImages(std::move(bodyPart), -1);
}

void AvatarImageLoader::OnRightArrowClick(std::string bodyPart) {
    UpdateAvatarImages(std::move(bodyPart), 1);
}

// A part name that matches none of these is ignored without a message.
void AvatarImageLoader::UpdateAvatarImages(std::string bodyPart, int direction) {
    if (bodyPart == "UpperBody") {
        Show(upperBodyImageContainer, LoadUpperBodySprite(direction), "upperBodyImageContainer");
    } else if (bodyPart == "Hair") {
        Show(hairImageContainer, LoadHairSprite(direction), "hairImageContainer");
        // Takes the same direction as the front, so a pair that starts at equal indexes stays
        // matched.
        Show(backHairImageContainer, LoadBackHairSprite(direction), "backHairImageContainer");
    } else if (bodyPart == "Expression") {
        Show(expressionImageContainer, LoadExpressionSprite(direction), "expressionImageContainer");
    } else if (bodyPart == "Glasses") {
        Show(glassesImageContainer, LoadGlassesSprite(direction), "glassesImageContainer");
    } else if (bodyPart == "Trousers") {
        Show(trousersImageContainer, LoadTrousersSprite(direction), "trousersImageContainer");
    } else if (bodyPart == "Shoes") {
        Show(shoesImageContainer, LoadShoesSprite(direction), "shoesImageContainer");
    }
}

// Like the loaders below, hands its own table, count and index to Load, which updates the count
// and the index in place.
platform::Sprite AvatarImageLoader::LoadUpperBodySprite(int direction) {
    return Load(UpperBodyTable(), upperBodySpriteCount, currentUpperBodyIndex, direction);
}

platform::Sprite AvatarImageLoader::LoadHairSprite(int direction) {
    return Load(HairTable(), hairSpriteCount, currentHairIndex, direction);
}

platform::Sprite AvatarImageLoader::LoadBackHairSprite(int direction) {
    return Load(BackHairTable(), backHairSpriteCount, currentBackHairIndex, direction);
}

platform::Sprite AvatarImageLoader::LoadExpressionSprite(int direction) {
    return Load(ExpressionTable(), expressionSpriteCount, currentExpressionIndex, direction);
}

platform::Sprite AvatarImageLoader::LoadGlassesSprite(int direction) {
    return Load(GlassesTable(), glassesSpriteCount, currentGlassesIndex, direction);
}

platform::Sprite AvatarImageLoader::LoadTrousersSprite(int direction) {
    return Load(TrousersTable(), trousersSpriteCount, currentTrousersIndex, direction);
}

platform::Sprite AvatarImageLoader::LoadShoesSprite(int direction) {
    return Load(ShoesTable(), shoesSpriteCount, currentShoesIndex, direction);
}

// The shared state is set for everyone, but the avatar is saved only when a player is logged in,
// that is, when the name is not INVALID_USER. Saving comes before the manager check, so a scene
// without a manager loses only the statement, not the choice.
void AvatarImageLoader::UpdateModIndexes() {
    ModCodeHolder::currentUpperBodyIndex = currentUpperBodyIndex;
    ModCodeHolder::currentHairIndex = currentHairIndex;
    ModCodeHolder::currentBackHairIndex = currentBackHairIndex;
    ModCodeHolder::currentExpressionIndex = currentExpressionIndex;
    ModCodeHolder::currentGlassesIndex = currentGlassesIndex;
    ModCodeHolder::currentTrousersIndex = currentTrousersIndex;
    ModCodeHolder::currentShoesIndex = currentShoesIndex;
    const std::string player = PreferenceKeys::CurrentPlayer();
    if (player != PreferenceKeys::INVALID_USER)
        AvatarStore::Save(player,
                          {currentUpperBodyIndex, currentHairIndex, currentBackHairIndex, currentExpressionIndex,
                           currentGlassesIndex, currentTrousersIndex, currentShoesIndex});

    XAPIManager* manager = XAPIManager::GetInstance();
    if (manager == nullptr) {
        platform::LogError("Avatar: no statement manager in the scene; the choice is not recorded");
        return;
    }
    std::vector<std::string> values;
    // The order has to match the list of names passed to createXapiStatement below, from
    // upper_body to shoes.
    for (int index : {currentUpperBodyIndex, currentHairIndex, currentBackHairIndex, currentExpressionIndex,
                      currentGlassesIndex, currentTrousersIndex, currentShoesIndex})
        values.push_back(XapiIdObject(std::to_string(index)));
    manager->createXapiStatement(false, false, xapiverbs::CHOSE, xapiverbs::CHOSE_ID, "Avatar", "avatar",
                                 {"upper_body", "hair", "back_hair", "expression", "glasses", "trousers", "shoes"},
                                 std::move(values));
}

// Steps past either end wrap around: with 4 entries, index 3 and +1 gives 0, and index 0 and -1
// gives 3. An index far out of range lands on the first or last entry, not on a remainder: 50
// among 36 entries becomes 0. The table must not be empty, as an entry is always read.
platform::Sprite AvatarImageLoader::Load(const std::vector<std::string>& table, int& count, int& index, int direction) {
    count = static_cast<int>(table.size());
    // In 64 bits, so a stored index near the int limits cannot overflow when stepped.
    const long long stepped = static_cast<long long>(index) + direction;
    if (stepped < 0)
        index = count - 1;
    else if (stepped >= count)
        index = 0;
    else
        index = static_cast<int>(stepped);
    return platform::Sprite{SpriteFile(table[static_cast<std::size_t>(index)])};
}

// A layer that is not set is logged by its field name and skipped, so the other layers are still
// drawn. Its index has already moved by then, because the sprite is loaded before this call.
void AvatarImageLoader::Show(platform::Image* layer, const platform::Sprite& sprite, const char* field) {
    if (layer == nullptr) {
        platform::LogError(std::string("Avatar: the picture layer is not set [") + field + "]");
        return;
    }
    layer->sprite = sprite.path;
}

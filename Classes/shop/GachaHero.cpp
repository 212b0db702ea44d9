/*
 * Fills the widgets of a hero dialog from a drawn card. Each widget may be null and is then
 * skipped, and data that is missing for an NPC or a picture leaves the widget as it was.
 */
#include "shop/GachaHero.h"

#include <string>

#include "base/LayoutMembers.h"
#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/NpcPrototype.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

namespace gacha_hero {

namespace {

constexpr int kFirstNpc = 600001;
constexpr int kLastNpc = 679999;

}  // namespace

void showNameAndTitle(const Card& card, engine::Node* name, engine::Node* title) {
  // Both ends of the range count as NPC cards.
  if (card.cardId >= kFirstNpc && card.cardId <= kLastNpc) {
    const NpcPrototype* npc = DBTableBase<NpcPrototype, int>::findByID(card.cardId);
    if (!npc || npc->skinId <= 0) return;
    // Skin 12 reads the texts "cardname12" and "skinname12"; the card's own name is not used for
    // an NPC.
    std::string skin = std::to_string(npc->skinId);
    if (name) setLabelText(name, localizedString("cardname" + skin));
    if (title) setLabelText(title, localizedString("skinname" + skin));
    return;
  }
  if (name) setLabelText(name, card.getName());
  if (title) setLabelText(title, card.getTitleName());
}

void showRarity(const Card& card, HeroRarity* widget) {
  if (widget) widget->setRatity(static_cast<ERarity::Enum>(card.rarity));
}

void showImage(const Card& card, engine::ImageTapItem* image) {
  if (!image) return;
  // Without a texture the current picture stays.
  if (engine::Texture* big = card.getBigIconTexture()) image->setNormalImage(engine::Sprite::createWithTexture(big));
}

}  // namespace gacha_hero

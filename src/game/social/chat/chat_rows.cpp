/*
 * Turns presence records and chat messages into sprites for the chat's lists. A message first
 * becomes one markup string in messageMarkup, which picks by the flags between literal text and
 * keepFormattingOnly; the latter walks through the text and lets formattingTag decide on each tag.
 * Both kinds of row draw the corporation's logo through logoOf, and each freezes its size from the
 * measured height of its label.
 */
#include "game/social/chat/chat_rows.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/asset_man.h"
#include "core/i18n.h"
#include "game/city/corporations.h"
#include "game/social/chat/message_flags.h"
#include "game/social/chat_presence.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr double kUserRowWidth = 105;
constexpr double kUserTextWidth = 100;
constexpr double kStatusHeight = 25;
// How far the status rises into the margin under the nick's line.
constexpr double kStatusOverlap = 4;
// Of a corporation's logo, and of any small picture in a line.
constexpr double kBadgeScale = 0.7;
// Beside the end of the longest nick.
constexpr Placement kLogoPos = {0, 0, kUserTextWidth, 12, 0, 0.5};

constexpr double kMessageWidth = 445;
constexpr double kMessageIndent = 5;
constexpr double kMessageGap = 2;
constexpr double kLargestPicture = 48;
constexpr const char* kSenderColor = "#FFB52E";

// Empty for a player without a corporation.
std::string logoOf(const Value& record) {
    const int corporation = record["corp"].intOr(Corporations::kNoCorporation);
    // A number outside the known range is treated like a missing one, so it never reaches the logo
    // lookup.
    const bool is_known = corporation >= 0 && corporation < Corporations::kCorporationCount;
    return is_known ? Corporations::smallCorporationLogo(corporation) : "";
}

// The first match wins, so the order matters: a level 1 player in battle is shown as a newbie, but
// one in a story as being in the story. Null means no status line.
const char* statusKey(const Value& record) {
    const std::optional<int> state = record["inboy"].optionalInt();
    if (state == ChatPresence::kInStory) return "LABEL.CHAT_USERNVL";
    if (record["level"].toNumber() <= 1) return "LABEL.CHAT_NEWBIE";
    if (state == ChatPresence::kIdle) return "LABEL.CHAT_USERD";
    if (state && *state < 0) return "LABEL.CHAT_LOOKBOY";
    return state == ChatPresence::kInBattle ? "LABEL.CHAT_INBOY" : nullptr;
}

bool isSmallPicture(const std::string& name) {
    // A name that neutralizeMarkup would change is not looked up at all. The longer side decides:
    // 48 by 20 passes, 49 by 10 does not.
    const Ref<Texture> texture = name == neutralizeMarkup(name) ? zunAssetMan::assetTexture(name) : nullptr;
    return texture && std::max(texture->width(), texture->height()) <= kLargestPicture;
}

// The tag written anew from its harmless attribute, or nothing.
std::optional<std::string> formattingTag(std::string_view tag) {
    for (const std::string_view plain : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "</font>"}) {
        if (tag == plain) return std::string(tag);
    }
    const std::string color = tagAttribute(tag, "color", "");
    // Only hash signs and hex digits pass, so the value cannot close the quote it is put into
    // below. A colour name such as red is refused and its tag shown as text.
    if (tag.starts_with("<font ") && !color.empty() &&
        color.find_first_not_of("#0123456789abcdefABCDEF") == color.npos) {
        return fmt::format("<font color='{}'>", color);
    }
    const std::string picture = tagAttribute(tag, "respic", "");
    if (tag.starts_with("<inline ") && isSmallPicture(picture)) {
        // The scale is set here whatever the sender's tag asked for, and the closing hash is the
        // placeholder that the picture occupies.
        return fmt::format("<inline respic='{}' scale='{}'>#", picture, kBadgeScale);
    }
    return std::nullopt;
}

std::string messageMarkup(const Value& message) {
    const MessageFlags flags(message);
    const std::string raw = message["text"].textOr();
    // Only lines flagged info or sys may keep formatting; an ordinary player's tags become
    // literal.
    const std::string text =
        flags.has("info") || flags.has("sys") ? keepFormattingOnly(raw) : neutralizeMarkup(raw);
    if (flags.has("info")) return "- " + text;
    if (message["nick"].isNil()) return text;

    // The logo comes from the sender's presence record, as the message itself is not asked for a
    // corporation.
    const std::string logo =
        logoOf(ChatPresence::getUserHR(message["host_id"].textOr(), message["ref_nick"].textOr()));
    const std::string badge = logo.empty() ? "" : fmt::format("<inline respic='{}' x='-5'>#", logo);
    return fmt::format("{}<font color='{}'>{}</font>: {}", badge, kSenderColor,
                       neutralizeMarkup(message["nick"].toText()), text);
}

}  // namespace

std::string keepFormattingOnly(std::string_view text) {
    std::string safe;
    while (!text.empty()) {
        // A tag is tried only at the very front of what is left; plain text before it is cut off
        // in an earlier round.
        const std::size_t close = text.front() == '<' ? text.find('>') : text.npos;
        const std::optional<std::string> tag =
            close == text.npos ? std::nullopt : formattingTag(text.substr(0, close + 1));
        // The search starts at 1, so a refused bracket is still consumed and the loop moves on. In
        // "<<b>" the first bracket becomes literal text, and the next round accepts "<b>".
        const std::size_t length = tag ? close + 1 : std::min(text.find('<', 1), text.size());
        safe += tag ? *tag : neutralizeMarkup(text.substr(0, length));
        text.remove_prefix(length);
        // A picture has brought its own placeholder.
        while (tag && tag->ends_with('#') && text.starts_with('#')) text.remove_prefix(1);
    }
    return safe;
}

Ref<UISprite> createUserRow(const Value& record) {
    const bool is_own_host = record["host_id"].textOr() == ChatPresence::ownHostId();
    // A line that does not wrap widens a label of fixed width, so the field's width is its cap: what runs
    // past it is cut off.
    const Ref<UISprite> nick = UIHtmlLabel::create(neutralizeMarkup(record["nick"].textOr()), 0,
                                                   {.align = TextAlign::Left,
                                                    .color = is_own_host ? "def" : "sec_l",
                                                    .max_width = kUserTextWidth,
                                                    .size = "small",
                                                    .wrap = false});

    const Ref<UISprite> row = UISprite::create();
    // With a nick 18 high the row is 18 + 25 = 43 high, and the status starts at 18 - 4 = 14.
    row->freezeDimensions(kUserRowWidth, nick->hh() + kStatusHeight, true);
    row->addChild(nick);
    if (const char* key = statusKey(record)) {
        const Ref<UISprite> status = UIHtmlLabel::create(
            _l(key, {{"level", record["level"].intOr(0)}}), kUserTextWidth,
            {.align = TextAlign::Left, .color = "sec_l", .size = "small", .use_cache = true, .wrap = false});
        status->setY(nick->hh() - kStatusOverlap);
        row->addChild(status);
    }
    if (const std::string name = logoOf(record); !name.empty()) {
        const Ref<UISprite> logo = UISprite::wrapAround(name);
        logo->setScale(kBadgeScale);
        row->addChildAlignedA(logo, kLogoPos);
    }
    return row;
}

Ref<UISprite> createMessageRow(const Value& message) {
    const Ref<UISprite> label =
        UIHtmlLabel::create(messageMarkup(message), kMessageWidth, {.align = TextAlign::Left});
    label->setX(kMessageIndent);
    const Ref<UISprite> row = UISprite::create();
    // The indent is added to the width, 445 + 5 = 450, so the shifted label still fits; the gap
    // separates it from the next row.
    row->freezeDimensions(kMessageWidth + kMessageIndent, label->hh() + kMessageGap, true);
    row->addChild(label);
    return row;
}

}  // namespace apsis

/*
 * Handles what a player leaves for another: a message on the board, or a gift with a letter in the
 * mailbox. One command posts messages; the other takes a gift when the data has an index, and
 * otherwise sends one. What senders say of themselves is rewritten from their record on the way,
 * in the nick, the vote and the letter's tag.
 */
#include "server/api/boards.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/json.h"
#include "data/constants.h"
#include "server/api/goods.h"
#include "server/api/shares.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kMaxMessageLength = 2000;
// The rest of a message is the server's to write. The picture carries the client's badges.
constexpr const char* kBoardFields[] = {"msg", "sysmsg"};
// A trait vote is "emo|", the trait, "|" and the voter's uid, and the voter is whoever has sent it.
constexpr std::string_view kVoteMark = "emo|";

// Whatever follows the second bar is replaced: "emo|kind|bob" sent by ann becomes "emo|kind|ann".
// A text without the mark, or without a bar after the trait, comes back unchanged.
std::string withOwnVote(const Player& sender, const std::string& sysmsg) {
    const std::size_t vote = sysmsg.find(kVoteMark);
    const std::size_t voter =
        vote == std::string::npos ? std::string::npos : sysmsg.find('|', vote + kVoteMark.size());
    return voter == std::string::npos ? sysmsg : sysmsg.substr(0, voter + 1) + sender.uid;
}

// The message comes as JSON inside a text field. A new record is built from the known fields, so
// anything else that the client put there, such as a by_nick of its own, is dropped.
Value addMessage(Call& call) {
    const CommandData sent{tryParseJson(call.data["text"].text()).value_or(Value())};
    require(sent.data.isRecord(), ErrorCode::kMalformed, "bad field text");
    const Value message = Value::record({{"by_nick", call.player.nick()}});
    if (!sent.data["by_pic"].isNil())
        message.set("by_pic", withOwnCorporation(call.player, sent.text("by_pic", kMaxMessageLength)));
    for (const char* key : kBoardFields) {
        if (!sent.data[key].isNil()) message.set(key, sent.text(key, kMaxMessageLength));
    }
    if (message.has("sysmsg")) message.set("sysmsg", withOwnVote(call.player, message["sysmsg"].text()));
    postToBoard(call.world, call.world.players.get(call.name("target_uid")), call.player.uid, message);
    return {};
}

bool sendGift(Call& call) {
    const std::string text = call.text("send_message", kMaxMessageLength);
    // Checked on the text as it was sent: withSenderTag strips the leading tags, and another's uid
    // among them would no longer be seen.
    requireOwnTag(call.player, text);
    const std::string letter = withSenderTag(call.player, text);
    Player* receiver = call.world.players.find(call.name("send_to_user_id"));
    const OwnedItem* item = call.player.item(call.data["send_artf_id"].toInt());
    if (!receiver || !item) return false;

    const int type = call.world.config.artikul(item->artikul_id)["type"].toInt();
    if (std::ranges::count(Constants::MAILABLE_ARTKTYPES, type) == 0) return false;
    // Simulated players have no use for gifts, but never turn one down.
    if (!receiver->simulated && !deliverGift(*receiver, call.player.uid, item->artikul_id, letter))
        return false;
    // The item goes only after the delivery has succeeded, so a full mailbox costs the sender
    // nothing. A simulated receiver gets no letter, but the item is spent all the same.
    removeItems(call.player, item->id, 1);
    return true;
}

bool takeGift(Call& call) {
    const Value mailbox = call.player.dats["pochta"];
    const int slot = Value(call.number("get_atindex")).toInt();
    const Value entry = call.world.config.artikul(mailbox[slot]["artk_id"].toInt());
    if (entry.isMissing() || roomFor(call.player, entry) == 0) return false;

    addItems(call.world, call.player, entry, 1);
    // The gifts behind this one move up a slot, so indexes that were read before the call no
    // longer fit.
    mailbox.mutableItems()->erase(mailbox.mutableItems()->begin() + slot);
    return true;
}

}  // namespace

void postToBoard(World& world, Player& receiver, std::string_view sender_uid, const Value& message) {
    message.set("by_uid", sender_uid);
    message.set("ts", world.now());
    Board(*receiver.diary.mutableItems(), receiver.uid).post(message);
}

bool deliverGift(Player& receiver, std::string_view sender_uid, int artikul_id, const std::string& text) {
    if (!hasRoomInMailbox(receiver.dats["pochta"], sender_uid)) return false;
    receiver.dats.ensureList("pochta").push(
        Value::record({{"artk_id", artikul_id}, {"text", text}, {"by_uid", sender_uid}}));
    return true;
}

std::string userTag(const Player& player) {
    return withSenderTag(player, "");
}

void requireOwnTag(const Player& player, std::string_view text) {
    const std::size_t tag = text.find("<uid='");
    // The closing quote and bracket belong to the comparison: without them the uid "12" would also
    // match a tag that names "123".
    require(tag == std::string_view::npos || text.substr(tag).starts_with("<uid='" + player.uid + "'>"),
            ErrorCode::kForbidden, "signed with another's name");
}

std::string withSenderTag(const Player& player, std::string_view text) {
    std::string picture = player.picture();
    // Passes repeat until one strips nothing, so leading tags may come in any order and number.
    // For ann, "<uid='bob'><src='p1'>hi" leaves "hi" and the picture p1, and the new tag names
    // ann.
    for (bool is_tag = true; is_tag;) {
        is_tag = false;
        for (const std::string_view opening : {"<title='", "<uid='", "<src='"}) {
            const std::size_t end = text.find("'>");
            if (!text.starts_with(opening) || end == std::string_view::npos) continue;
            if (opening == "<src='") picture = text.substr(opening.size(), end - opening.size());
            text.remove_prefix(end + 2);
            is_tag = true;
        }
    }
    return fmt::format("<title='{}'><uid='{}'><src='{}'>{}", player.nick(), player.uid,
                       withOwnCorporation(player, picture), text);
}

void installBoards(World& world) {
    world.commands["user_addmsg"] = addMessage;
    world.commands["user_pochta"] = [](Call& call) {
        const bool exchanged = call.data.has("get_atindex") ? takeGift(call) : sendGift(call);
        return Value::record({{"exchanged", exchanged ? 1 : 0}});
    };
}

}  // namespace apsis::server

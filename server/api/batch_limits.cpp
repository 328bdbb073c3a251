/*
 * Caps what the players' store may read while the meter lives, and adds up the answers' JSON
 * sizes; a refused answer stays counted, so later ones fail too.
 */
#include "server/api/batch_limits.h"

#include "base/json.h"
#include "server/world.h"

namespace apsis::server {

BatchMeter::BatchMeter(World& world) : world_(world) {
    world_.players.allowReading(kMaxBatchReadBytes);
}

BatchMeter::~BatchMeter() {
    world_.players.allowReading(std::nullopt);
}

void BatchMeter::chargeAnswer(const Value& answer) {
    answer_bytes_ += toJson(answer).size();
    require(answer_bytes_ <= kMaxBatchAnswerBytes, ErrorCode::kTooLarge, "the batch's answer is too large");
}

}  // namespace apsis::server

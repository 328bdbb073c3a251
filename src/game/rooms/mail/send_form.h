// The form with which a player sends a friend one of their items and a line of text.
#pragma once

#include <string>

#include "display/sprite.h"

namespace apsis {

class TArtifact;
class TUser;

class SendForm : public UISprite {
public:
    explicit SendForm(const TUser& receiver);

private:
    void addMessageField();
    void addItemSlot();
    void openInventory();
    void attach(const Ref<TArtifact>& item);
    void send() const;

    const std::string receiver_;
    std::string message_;
    Ref<TArtifact> item_;
    Ref<UISprite> slot_;
    Ref<UISprite> item_picture_;
};

}  // namespace apsis

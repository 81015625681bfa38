// CoinBalanceAtStart: shows the balance in the menu's coin text once every start-up
// step has run, so a first run shows the coins it was just given.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class CoinBalanceAtStart : public engine::Component {
 public:
  engine::Ref<engine::Text> CashText;

  void Start() override;
};

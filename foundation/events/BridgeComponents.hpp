#pragma once
// One item a bridge repair needs: a plain record, zero when made. The bridge owns its list and
// shares it by reference with the BridgeEvents it raises, so the repair window's payments land
// in the bridge's own records.
struct BridgeComponents {
  int itemID = 0;        // a DictTypes::Equipment id
  int amount = 0;        // needed
  int alreadySpent = 0;  // given so far
};

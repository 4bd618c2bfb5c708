#include "engine/core/TagIndex.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

TagIndex::TagIndex() = default;

TagIndex::~TagIndex() {
  // Objects outliving the index (none in a world torn down in order) must not reach back.
  for (auto& [tag, bucket] : byTag_)
    for (GameObject* go : bucket) go->tagBucket_ = nullptr;
  for (GameObject* go : unfiled_) go->tagBucket_ = nullptr;
}

void TagIndex::Unlink(Bucket& bucket, GameObject& go) {
  // Swap with the last: the order inside a bucket means nothing.
  const std::size_t at = go.tagSlot_;
  GameObject* last = bucket.back();
  bucket[at] = last;
  last->tagSlot_ = at;
  bucket.pop_back();
  go.tagBucket_ = nullptr;
}

void TagIndex::Add(GameObject& go) {
  go.tagBucket_ = &unfiled_;
  go.tagSlot_ = unfiled_.size();
  unfiled_.push_back(&go);
}

void TagIndex::File(GameObject& go) {
  auto it = byTag_.find(std::string_view(go.tag_));
  if (it == byTag_.end()) it = byTag_.emplace(go.tag_, Bucket{}).first;
  go.tagBucket_ = &it->second;
  go.tagSlot_ = it->second.size();
  it->second.push_back(&go);
}

void TagIndex::Retag(GameObject& go) {
  if (!go.tagBucket_ || go.tagBucket_ == &unfiled_) return;  // filed at the next Find
  Unlink(*go.tagBucket_, go);
  File(go);
}

void TagIndex::Remove(GameObject& go) {
  if (go.tagBucket_) Unlink(*go.tagBucket_, go);
}

const std::vector<GameObject*>& TagIndex::Find(std::string_view tag) {
  for (GameObject* go : unfiled_) File(*go);
  unfiled_.clear();
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? empty_ : it->second;
}

}  // namespace engine

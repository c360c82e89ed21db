#pragma once

namespace engine {

// A class that keeps something the field list cannot hold (a dictionary, say) implements this to
// move it into serializable fields before it is written and back out after it has been read.
// JsonUtility calls it on the record it is given, content loading and Instantiate on components.
class ISerializationCallbackReceiver {
  public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

} // namespace engine

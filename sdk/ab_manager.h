#pragma once
// Remote A/B settings made sticky: each setting keeps the first value the player was ever
// assigned, stored under "AB_KEY_<id>", and is read through typed getters.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/resources/field_table.h"
#include "kova/hard_data.h"

// What the kit fills from the ad network's remote variables of the same names (read as
// ABManager::PlayerConfig). A field's initial value stands for "no data from the server".
struct ABPlayerConfig {
    // -1 no data from the server, 0 no revive, 1 revive with a rewarded video.
    int Revive_RVTest = -1;

    static constexpr auto Fields() {
        return std::tuple{engine::Field{"Revive_RVTest", &ABPlayerConfig::Revive_RVTest}};
    }
};

class ABManager {
  public:
    using PlayerConfig = ABPlayerConfig;

    class HardAB {
      public:
        static constexpr const char* kKeyFormat = "AB_KEY_";

        explicit HardAB(std::string id, bool isVolatile = false);

        const std::string& GetID() const { return id; }
        const std::string& GetValue() const { return data.value(); }
        // The first assignment sticks for all later launches, unless the setting is volatile.
        void Assign_IfUnassigned(const std::string& abStringValue);
        // Stores the value unconditionally, without any event.
        void ForceSetValue(const std::string& newValue) { data.SetValue(newValue); }
        static std::string GetEvenentID(float val);

        std::string id;
        std::string key;
        KOVA::HardData<std::string> data;
        bool isVolatile;

      private:
        void LogAssignmentLater();
    };

    static inline bool isDataFetchComplete = false;
    static inline PlayerConfig playerConfig;
    // The persistent game manager registers itself here at creation: the delayed logging
    // of an assignment is bound to it and dropped if it is gone.
    static inline engine::Ref<engine::Component> delayedLogOwner;

    static std::map<std::string, HardAB>& allSettings();
    static void Init();

    // Waits for the ad network, assigns the remote values, waits for the QA panel if one
    // holds the boot, then calls `onComplete`.
    static engine::Routine GetFromApplovin(std::function<void()> onComplete = {});
    static void SetFetchedData(const PlayerConfig& config);
    static void SetFetchComplete() { isDataFetchComplete = true; }

    // An id that is not a PlayerConfig field is logged and reads as empty, 0 or false.
    static std::string GetValueString(const std::string& key);
    static int GetValueInt(const std::string& key);
    static float GetValueFloat(const std::string& key);
    static bool GetValueBool(const std::string& key);
    // Null, with an error logged, for an id that is not a PlayerConfig field.
    static HardAB* GetABAccess(const std::string& key);

    // The setting ids, in the order of PlayerConfig's fields.
    static std::vector<std::string> SettingIds();

    // Forgets the process-wide state, as a fresh launch would.
    static void ResetState();

  private:
    static inline std::unique_ptr<std::map<std::string, HardAB>> _allSettings;
};

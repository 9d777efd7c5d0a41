#pragma once
// The verb catalogue of the game's statements: each verb's display word and IRI, for the callers of XAPIManager's
// builders. "Asked" has two IRIs: the ADL one for help stories, the DoD ISD one for story questions.

namespace xapiverbs {

constexpr const char* COMPLETED = "Completed";
constexpr const char* COMPLETED_ID = "http://adlnet.gov/expapi/verbs/completed";
constexpr const char* INTERACTED = "Interacted";
constexpr const char* INTERACTED_ID = "http://adlnet.gov/expapi/verbs/interacted";
constexpr const char* ASKED = "Asked";
constexpr const char* ASKED_HELP_ID = "http://adlnet.gov/expapi/verbs/asked";          // help story opened
constexpr const char* ASKED_QUESTION_ID = "https://w3id.org/xapi/dod-isd/verbs/asked"; // question tags
constexpr const char* TERMINATED = "Terminated";
constexpr const char* TERMINATED_ID = "http://adlnet.gov/expapi/verbs/terminated";
constexpr const char* REGISTERED_ID = "http://adlnet.gov/expapi/verbs/registered"; // account queries only
constexpr const char* CHOSE = "Chose";
constexpr const char* CHOSE_ID = "https://w3id.org/xapi/dod-isd/verbs/chose";
constexpr const char* COLLECTED = "Collected";
constexpr const char* COLLECTED_ID = "https://w3id.org/xapi/dod-isd/verbs/collected";
constexpr const char* CREATED = "Created";
constexpr const char* CREATED_ID = "https://w3id.org/xapi/dod-isd/verbs/created";
constexpr const char* STARTED = "Started";
constexpr const char* STARTED_ID = "https://w3id.org/xapi/dod-isd/verbs/started";
constexpr const char* RESTARTED = "Restarted";
constexpr const char* RESTARTED_ID = "https://w3id.org/xapi/dod-isd/verbs/restarted";
constexpr const char* RESUMED = "Resumed";
constexpr const char* RESUMED_ID = "https://w3id.org/xapi/dod-isd/verbs/resumed";
constexpr const char* SCORED = "Scored";
constexpr const char* SCORED_ID = "https://w3id.org/xapi/tla#scored";
constexpr const char* LAUNCHED = "Launched";
constexpr const char* LAUNCHED_ID = "https://w3id.org/xapi/tla#launched2";
constexpr const char* ABANDONED = "Abandoned";
constexpr const char* ABANDONED_ID = "https://w3id.org/xapi/tla#abandoned";
constexpr const char* PAUSED = "Paused";
constexpr const char* PAUSED_ID = "https://w3id.org/xapi/video/verbs/paused";
constexpr const char* JOINED = "Joined";
constexpr const char* JOINED_ID = "http://activitystrea.ms/join";
constexpr const char* LOST = "lost"; // lower case, as the records expect
constexpr const char* LOST_ID = "http://activitystrea.ms/lose";

} // namespace xapiverbs

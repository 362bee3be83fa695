#pragma once
// Reading a running scene's values back as scene-file text, by "PATH:Component.field": what
// scenario files expect and what the web page's test hook asks for.
#include <string>

namespace vl {

class Component;
class SceneObject;
class World;

// "PATH:Component.field" with ".member" and "[index]" steps after the field.
struct FieldSubject {
    std::string path, type, field, steps;
};
bool SplitFieldSubject(const std::string& subject, FieldSubject& out, std::string& error);

// The first live component of a type (by its registered name) on an object.
Component* ComponentOf(SceneObject& o, const std::string& type);

// The current value of PATH:Component.field as scene-file text: a described field or
// run-time state (TypeBuilder::State). Component may also be "Transform" (position,
// localPosition, rotation, localRotation, localScale; rotations in Euler degrees);
// every component has "enabled". PATH may pick a same-named sibling ("Name[2]").
// `missing` tells an absent object or component (a failed check) from a
// misspelt type or field (a bad line).
bool ReadFieldText(World& world, const std::string& subject, std::string& actual, bool& missing, std::string& error);

}  // namespace vl

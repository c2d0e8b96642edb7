#pragma once
// The class library's unit "Classes" as scripts reach it: lists, string
// lists, collections, streams, components, and the unit's constants. The
// standard routines register it when the program starts.
namespace platform::script {

class TAdapterRegistry;

// Everything below, and the unit's constants (taLeftJustify..., ssShift...,
// csLoading..., dupIgnore...) and event types (TNotifyEvent, THelpEvent).
void RegisterClassesUnit(TAdapterRegistry& registry);

// TPersistent, the base of string lists, collections and components.
void RegisterPersistentClass(TAdapterRegistry& registry);
// TStream, TMemoryStream, TStringStream, TFileStream; soFromBeginning,
// soFromCurrent, soFromEnd and fmCreate.
void RegisterStreamClasses(TAdapterRegistry& registry);
// TStrings, TStringList and dupIgnore, dupAccept, dupError.
void RegisterStringListClasses(TAdapterRegistry& registry);
// TList.
void RegisterListClass(TAdapterRegistry& registry);
// TCollectionItem and TCollection.
void RegisterCollectionClasses(TAdapterRegistry& registry);
// TComponent.
void RegisterComponentClass(TAdapterRegistry& registry);

} // namespace platform::script

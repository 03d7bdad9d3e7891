<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>pelnovo-cli</name>
    <message numerus="yes">
        <source>dry run: %n page(s) would be written</source>
        <translation>
            <numerusform>dry run: %n page would be written</numerusform>
            <numerusform>dry run: %n pages would be written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) read as equal before the write differed after it: written as well</source>
        <translation>
            <numerusform>%n page read as equal before the write differed after it: written as well</numerusform>
            <numerusform>%n pages read as equal before the write differed after it: written as well</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>erased: %n page(s) written, the chip is blank</source>
        <translation>
            <numerusform>erased: %n page written, the chip is blank</numerusform>
            <numerusform>erased: %n pages written, the chip is blank</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>erased: %n page(s) written</source>
        <translation>
            <numerusform>erased: %n page written</numerusform>
            <numerusform>erased: %n pages written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>wrote %n page(s)</source>
        <translation>
            <numerusform>wrote %n page</numerusform>
            <numerusform>wrote %n pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>wrote %n page(s), verified %1</source>
        <translation>
            <numerusform>wrote %n page, verified %1</numerusform>
            <numerusform>wrote %n pages, verified %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the file leaves %n byte(s) of the chip as they are</source>
        <translation>
            <numerusform>the file leaves %n byte of the chip as it is</numerusform>
            <numerusform>the file leaves %n bytes of the chip as they are</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n address(es) changed between reads: %1</source>
        <translation>
            <numerusform>%n address changed between reads: %1</numerusform>
            <numerusform>%n addresses changed between reads: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>read %n byte(s) into %1</source>
        <translation>
            <numerusform>read %n byte into %1</numerusform>
            <numerusform>read %n bytes into %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>read %n byte(s)</source>
        <translation>
            <numerusform>read %n byte</numerusform>
            <numerusform>read %n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>verified %n</source>
        <translation>
            <numerusform>verified %n</numerusform>
            <numerusform>verified %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(and %n more)</source>
        <translation>
            <numerusform>(and %n more)</numerusform>
            <numerusform>(and %n more)</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>clubdeco::TQtFitQuestion</name>
    <message>
        <source>Template size</source>
        <translation>Größe der Vorlage</translation>
    </message>
    <message>
        <source>Go on with it anyway?</source>
        <translation>Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>How do you want to print it?</source>
        <translation>Wie soll sie gedruckt werden?</translation>
    </message>
    <message>
        <source>Print over %1 pages</source>
        <translation>Auf %1 Seiten verteilt drucken</translation>
    </message>
    <message>
        <source>Print in %1 pieces</source>
        <translation>In %1 Teilen drucken</translation>
    </message>
    <message>
        <source>Print this page anyway</source>
        <translation>Diese Seite trotzdem drucken</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui</name>
    <message>
        <source>1 page</source>
        <translation>1 Seite</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>Saved %1, %2</source>
        <translation>Gespeichert: %1, %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source>Printed %1 on %2, %3</source>
        <translation>%1 auf %2 gedruckt, %3</translation>
    </message>
    <message>
        <source>%1; cut lines in %2</source>
        <translation>%1; Schnittlinien in %2</translation>
    </message>
    <message>
        <source>%1; cut lines in %2 files beside it</source>
        <translation>%1; Schnittlinien in %2 Dateien daneben</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::Help</name>
    <message>
        <source>Diameter 1</source>
        <translation>Durchmesser 1</translation>
    </message>
    <message>
        <source>Diameter 2</source>
        <translation>Durchmesser 2</translation>
    </message>
    <message>
        <source>Distance, along the surface</source>
        <translation>Abstand, entlang der Oberfläche</translation>
    </message>
    <message>
        <source>How to measure a club</source>
        <translation>So wird eine Keule gemessen</translation>
    </message>
    <message>
        <source>&lt;p&gt;The decoration covers a &lt;b&gt;tapered section&lt;/b&gt; of the club: a cone cut off at both ends. Measure it in &lt;b&gt;centimetres&lt;/b&gt;:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Diameter 1&lt;/b&gt;: the diameter of the narrow end of the section.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Diameter 2&lt;/b&gt;: the diameter of the wide end.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Distance&lt;/b&gt;: from one end to the other &lt;i&gt;along the surface&lt;/i&gt;: lay a tape on the club from circle to circle, not along its axis.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Vertical shift for print&lt;/b&gt; moves the printed outline down (positive) or up (negative) on the page.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Write decimals with your regional separator, then press Compute. A calliper gives the diameters best; a diameter is also the circumference divided by 3.1416.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Dekoration bedeckt einen &lt;b&gt;kegelförmigen Abschnitt&lt;/b&gt; der Keule: einen an beiden Enden abgeschnittenen Kegel. Messen Sie ihn in &lt;b&gt;Zentimetern&lt;/b&gt;:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Durchmesser 1&lt;/b&gt;: der Durchmesser am schmalen Ende des Abschnitts.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Durchmesser 2&lt;/b&gt;: der Durchmesser am breiten Ende.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Abstand&lt;/b&gt;: von einem Ende zum anderen &lt;i&gt;entlang der Oberfläche&lt;/i&gt;: Legen Sie ein Maßband von Kreis zu Kreis auf die Keule, nicht entlang ihrer Achse.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Vertikaler Druckversatz&lt;/b&gt; verschiebt den gedruckten Umriss auf der Seite nach unten (positiv) oder oben (negativ).&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Schreiben Sie Dezimalzahlen mit dem Trennzeichen Ihrer Region und drücken Sie dann Rechnen. Die Durchmesser misst man am besten mit einem Messschieber; ein Durchmesser ist auch der Umfang geteilt durch 3,1416.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>next or previous entry, result or button</source>
        <translation>nächstes oder vorheriges Eingabefeld, Ergebnis oder Schaltfläche</translation>
    </message>
    <message>
        <source>the %1 menu</source>
        <translation>das Menü %1</translation>
    </message>
    <message>
        <source>Enter and Escape in an entry press nothing.</source>
        <translation>Die Eingabetaste und Esc lösen in einem Eingabefeld nichts aus.</translation>
    </message>
    <message>
        <source>About clubdeco</source>
        <translation>Über clubdeco</translation>
    </message>
    <message>
        <source>&lt;p&gt;Flat patterns for juggling club decorations: the tapered section of a club unrolled into the annular sector that covers it, printed and exported at true size.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Flache Schnittmuster für die Dekoration von Jonglierkeulen: der kegelförmige Abschnitt einer Keule, abgewickelt zu dem Kreisringsektor, der ihn bedeckt, in Originalgröße gedruckt und exportiert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Licence: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Lizenz: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Built with Qt %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Erstellt mit Qt %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 and the mouse wheel</source>
        <translation>%1 und das Mausrad</translation>
    </message>
    <message>
        <source>zoom at the pointer</source>
        <translation>zoomt am Mauszeiger</translation>
    </message>
    <message>
        <source>Dragging the drawing</source>
        <translation>Ziehen der Zeichnung</translation>
    </message>
    <message>
        <source>moves it in view</source>
        <translation>verschiebt die Ansicht</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::Messages</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>Gleitkommadivision durch null</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Gleitkommaüberlauf</translation>
    </message>
    <message>
        <source>Diameter 1 must not be negative</source>
        <translation>Durchmesser 1 darf nicht negativ sein</translation>
    </message>
    <message>
        <source>Diameter 2 must not be negative</source>
        <translation>Durchmesser 2 darf nicht negativ sein</translation>
    </message>
    <message>
        <source>Distance must not be negative</source>
        <translation>Der Abstand darf nicht negativ sein</translation>
    </message>
    <message>
        <source>The pattern is too large to draw: a coordinate does not fit the device&apos;s range</source>
        <translation>Das Muster ist zu groß zum Zeichnen: eine Koordinate liegt außerhalb des Bereichs des Geräts</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist kein gültiger Gleitkommawert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length in millimetres: write it as %2</source>
        <translation>„%1“ ist keine Länge in Millimetern: Schreiben Sie sie als %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length in millimetres: write it as %2 or 150.9</source>
        <translation>„%1“ ist keine Länge in Millimetern: Schreiben Sie sie als %2 oder 150.9</translation>
    </message>
    <message>
        <source>A measured ruler must be a positive length in millimetres, not %1</source>
        <translation>Ein gemessenes Lineal muss eine positive Länge in Millimetern sein, nicht %1</translation>
    </message>
    <message>
        <source>The rulers measured %1 mm and %2 mm give the correction %3, outside 0.95-1.05: the page was probably printed with &quot;fit to page&quot;. Print the calibration page at actual size (100 %) and measure its 150 mm rulers again</source>
        <translation>Die gemessenen Lineale von %1 mm und %2 mm ergeben die Korrektur %3, außerhalb von 0,95–1,05: Die Seite wurde wahrscheinlich mit „An Seite anpassen“ gedruckt. Drucken Sie die Kalibrierseite in Originalgröße (100 %) und messen Sie ihre 150-mm-Lineale erneut</translation>
    </message>
    <message>
        <source>Diameter 1</source>
        <translation>Durchmesser 1</translation>
    </message>
    <message>
        <source>Diameter 2</source>
        <translation>Durchmesser 2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Vertical shift for print</source>
        <translation>Vertikaler Druckversatz</translation>
    </message>
    <message>
        <source>Diameter 1 and Diameter 2</source>
        <translation>Durchmesser 1 und Durchmesser 2</translation>
    </message>
    <message>
        <source>Diameter 1, Diameter 2 and Distance</source>
        <translation>Durchmesser 1, Durchmesser 2 und Abstand</translation>
    </message>
    <message>
        <source>A diameter is a length: type it without a minus sign</source>
        <translation>Ein Durchmesser ist eine Länge: Geben Sie ihn ohne Minuszeichen ein</translation>
    </message>
    <message>
        <source>Measure along the surface from one circle to the other: a length, without a minus sign</source>
        <translation>Messen Sie entlang der Oberfläche von einem Kreis zum anderen: eine Länge, ohne Minuszeichen</translation>
    </message>
    <message>
        <source>The number is far too large: lengths are in centimetres</source>
        <translation>Die Zahl ist viel zu groß: Längen werden in Zentimetern angegeben</translation>
    </message>
    <message>
        <source>The diameters are so close that the cone&apos;s tip lies too far away to compute: make them differ more</source>
        <translation>Die Durchmesser liegen so dicht beieinander, dass die Kegelspitze zu weit entfernt ist, um sie zu berechnen: Wählen Sie sie unterschiedlicher</translation>
    </message>
    <message>
        <source>Equal diameters describe a cylinder, not a cone</source>
        <translation>Gleiche Durchmesser beschreiben einen Zylinder, keinen Kegel</translation>
    </message>
    <message>
        <source>The distance along the surface must be at least half the difference of the diameters</source>
        <translation>Der Abstand entlang der Oberfläche muss mindestens die Hälfte der Differenz der Durchmesser betragen</translation>
    </message>
    <message>
        <source>The measurements are far beyond a club&apos;s: lengths are in centimetres</source>
        <translation>Die Maße liegen weit über denen einer Keule: Längen werden in Zentimetern angegeben</translation>
    </message>
    <message>
        <source>Type the number alone, without a unit: lengths are in centimetres</source>
        <translation>Geben Sie nur die Zahl ein, ohne Einheit: Längen werden in Zentimetern angegeben</translation>
    </message>
    <message>
        <source>a comma</source>
        <translation>einem Komma</translation>
    </message>
    <message>
        <source>a point</source>
        <translation>einem Punkt</translation>
    </message>
    <message>
        <source>The entry is empty: type a number such as %1</source>
        <translation>Das Feld ist leer: Geben Sie eine Zahl wie %1 ein</translation>
    </message>
    <message>
        <source>Decimals are written with %1 here: %2</source>
        <translation>Dezimalstellen werden hier mit %1 geschrieben: %2</translation>
    </message>
    <message>
        <source>Type a number in centimetres, such as %1, with %2 for decimals</source>
        <translation>Geben Sie eine Zahl in Zentimetern ein, etwa %1, mit %2 für die Dezimalstellen</translation>
    </message>
    <message>
        <source>%1 already has a section named &apos;%2&apos;</source>
        <translation>%1 hat bereits einen Abschnitt namens „%2“</translation>
    </message>
    <message>
        <source>%1: the section would not compute to the window&apos;s results; nothing was written</source>
        <translation>%1: Der Abschnitt ergäbe nicht die Ergebnisse des Fensters; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1: is not a club file but a folder or a device</source>
        <translation>%1: ist keine Keulendatei, sondern ein Ordner oder ein Gerät</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Es ist zurzeit kein Standarddrucker ausgewählt</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Der ausgewählte Drucker ist ungültig</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Es wird gerade gedruckt</translation>
    </message>
    <message>
        <source>The print system (CUPS) is not running</source>
        <translation>Das Drucksystem (CUPS) läuft nicht</translation>
    </message>
    <message>
        <source>The print system (CUPS) stopped while the job was sent: the job may be lost</source>
        <translation>Das Drucksystem (CUPS) wurde beendet, während der Auftrag gesendet wurde: Der Auftrag ist möglicherweise verloren</translation>
    </message>
    <message>
        <source>The printer %1 is not accepting jobs</source>
        <translation>Der Drucker %1 nimmt keine Aufträge an</translation>
    </message>
    <message>
        <source>The printer %1 did not take the job</source>
        <translation>Der Drucker %1 hat den Auftrag nicht angenommen</translation>
    </message>
    <message>
        <source>The printer &apos;%1&apos; did not start the job</source>
        <translation>Der Drucker „%1“ hat den Auftrag nicht begonnen</translation>
    </message>
    <message>
        <source>The printer %1 stopped the job</source>
        <translation>Der Drucker %1 hat den Auftrag abgebrochen</translation>
    </message>
    <message>
        <source>The printer %1 holds the job until it is released</source>
        <translation>Der Drucker %1 hält den Auftrag zurück, bis er freigegeben wird</translation>
    </message>
    <message>
        <source>The printer %1 is paused: the job waits in its queue</source>
        <translation>Der Drucker %1 ist angehalten: Der Auftrag wartet in seiner Warteschlange</translation>
    </message>
    <message>
        <source>The printer %1 was paused while it printed the job; the job was cancelled</source>
        <translation>Der Drucker %1 wurde angehalten, während er den Auftrag druckte; der Auftrag wurde abgebrochen</translation>
    </message>
    <message>
        <source>There is no correction for &apos;%1&apos;</source>
        <translation>Für „%1“ gibt es keine Korrektur</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: the PDF writer did not start</source>
        <translation>„%1“ kann nicht geschrieben werden: Die PDF-Ausgabe ist nicht gestartet</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: the PDF writer gave an incomplete file</source>
        <translation>„%1“ kann nicht geschrieben werden: Die PDF-Ausgabe hat eine unvollständige Datei geliefert</translation>
    </message>
    <message>
        <source>start the print system (cupsd) and print again</source>
        <translation>Starten Sie das Drucksystem (cupsd) und drucken Sie erneut</translation>
    </message>
    <message>
        <source>remove or rename it; clubdeco makes a new one</source>
        <translation>Entfernen oder benennen Sie sie um; clubdeco legt eine neue an</translation>
    </message>
    <message>
        <source>there is no printer &apos;%1&apos;; lpstat -p lists the printers</source>
        <translation>Es gibt keinen Drucker „%1“; lpstat -p listet die Drucker auf</translation>
    </message>
    <message>
        <source>the job was cancelled; once the printer is ready, enable it (cupsenable %1) and print again</source>
        <translation>Der Auftrag wurde abgebrochen; sobald der Drucker bereit ist, aktivieren Sie ihn (cupsenable %1) und drucken Sie erneut</translation>
    </message>
    <message>
        <source>once the printer is ready, enable it (cupsenable %1) and print again</source>
        <translation>Sobald der Drucker bereit ist, aktivieren Sie ihn (cupsenable %1) und drucken Sie erneut</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 mm past the left edge</source>
        <translation>%1 mm über den linken Rand hinaus</translation>
    </message>
    <message>
        <source>%1 mm past the right edge</source>
        <translation>%1 mm über den rechten Rand hinaus</translation>
    </message>
    <message>
        <source>%1 mm past the top edge</source>
        <translation>%1 mm über den oberen Rand hinaus</translation>
    </message>
    <message>
        <source>%1 mm past the bottom edge</source>
        <translation>%1 mm über den unteren Rand hinaus</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The outline does not fit the page: it runs %1.</source>
        <translation>Der Umriss passt nicht auf die Seite: Er reicht %1.</translation>
    </message>
    <message>
        <source>Print it over several pages with Template options → Tiles, in pieces with Template options → Pieces, or on larger paper.</source>
        <translation>Drucken Sie ihn über mehrere Seiten (Vorlagenoptionen → Kacheln), in Teilen (Vorlagenoptionen → Teile) oder auf größerem Papier.</translation>
    </message>
    <message>
        <source>%1 m wide and %2 m tall</source>
        <translation>%1 m breit und %2 m hoch</translation>
    </message>
    <message>
        <source>%1 m wide</source>
        <translation>%1 m breit</translation>
    </message>
    <message>
        <source>%1 m tall</source>
        <translation>%1 m hoch</translation>
    </message>
    <message>
        <source>this template is %1; the entries are in cm — were they typed in mm?</source>
        <translation>diese Vorlage ist %1; die Eingaben sind in cm — wurden sie in mm eingegeben?</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a regular file</source>
        <translation>Die Einstellungsdatei „%1“ ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>the file system refused it</source>
        <translation>das Dateisystem hat es abgelehnt</translation>
    </message>
    <message>
        <source>its folder &apos;%1&apos; is not a folder</source>
        <translation>ihr Ordner „%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>its folder &apos;%1&apos; cannot be made</source>
        <translation>ihr Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>its folder &apos;%1&apos; is not writable</source>
        <translation>ihr Ordner „%1“ ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>Cannot write the settings file &apos;%1&apos;: %2</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The stored correction of &apos;%1&apos; cannot be used: x %2, y %3 are not two factors within 0.95-1.05 (the settings file %4 was changed by hand?)</source>
        <translation>Die gespeicherte Korrektur von „%1“ ist unbrauchbar: x %2, y %3 sind keine zwei Faktoren zwischen 0,95 und 1,05 (wurde die Einstellungsdatei %4 von Hand geändert?)</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TCalibrationDialog</name>
    <message>
        <source>Calibrate printer</source>
        <translation>Drucker kalibrieren</translation>
    </message>
    <message>
        <source>Print the calibration page at actual size (or take one printed already), measure each ruler on the paper from 0 to 150 with a good ruler, to a tenth of a millimetre if you can, and enter the lengths. A name that is no printer (&quot;Copy shop&quot;) keeps a correction for PDFs printed elsewhere.</source>
        <translation>Drucken Sie die Kalibrierseite in Originalgröße (oder nehmen Sie eine bereits gedruckte), messen Sie jedes Lineal auf dem Papier von 0 bis 150 mit einem guten Lineal, möglichst auf einen Zehntelmillimeter genau, und geben Sie die Längen ein. Ein Name, der kein Drucker ist („Copyshop“), speichert eine Korrektur für PDFs, die anderswo gedruckt werden.</translation>
    </message>
    <message>
        <source>&amp;Print the page…</source>
        <translation>Seite &amp;drucken…</translation>
    </message>
    <message>
        <source>Printer or &amp;name:</source>
        <translation>Drucker oder &amp;Name:</translation>
    </message>
    <message>
        <source>Ruler &amp;across the page (mm):</source>
        <translation>Lineal &amp;waagerecht (mm):</translation>
    </message>
    <message>
        <source>Ruler &amp;down the page (mm):</source>
        <translation>Lineal &amp;senkrecht (mm):</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>The calibration page went to %1.</source>
        <translation>Die Kalibrierseite wurde an %1 gesendet.</translation>
    </message>
    <message>
        <source>Enter both lengths.</source>
        <translation>Geben Sie beide Längen ein.</translation>
    </message>
    <message>
        <source>OK stores the correction %1.</source>
        <translation>OK speichert die Korrektur %1.</translation>
    </message>
    <message>
        <source>Name the printer, or a name of your own, the correction is for</source>
        <translation>Nennen Sie den Drucker oder einen eigenen Namen, für den die Korrektur gilt</translation>
    </message>
    <message>
        <source>%1.

Replace it with %2?</source>
        <translation>%1.

Durch %2 ersetzen?</translation>
    </message>
    <message>
        <source>%1 has the correction %2. Replace it with %3?</source>
        <translation>%1 hat die Korrektur %2. Durch %3 ersetzen?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: no correction</source>
        <translation>%1: keine Korrektur</translation>
    </message>
    <message>
        <source>Remove the correction of %1 (%2)?</source>
        <translation>Die Korrektur von %1 (%2) entfernen?</translation>
    </message>
    <message>
        <source>Remove the correction of %1?</source>
        <translation>Die Korrektur von %1 entfernen?</translation>
    </message>
    <message>
        <source>Removed the correction of %1.</source>
        <translation>Die Korrektur von %1 wurde entfernt.</translation>
    </message>
    <message>
        <source>%1 had no correction.</source>
        <translation>%1 hatte keine Korrektur.</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TClubEditor</name>
    <message>
        <source>&amp;New section…</source>
        <translation>&amp;Neuer Abschnitt…</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation>Nach un&amp;ten</translation>
    </message>
    <message>
        <source>Dupl&amp;icate</source>
        <translation>Dupli&amp;zieren</translation>
    </message>
    <message>
        <source>&amp;Load into form</source>
        <translation>In die Eingaben &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Take from form</source>
        <translation>Aus den Eingaben ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Spe&amp;ichern unter…</translation>
    </message>
    <message>
        <source>Choose a section in the table first</source>
        <translation>Wählen Sie zuerst einen Abschnitt in der Tabelle</translation>
    </message>
    <message>
        <source>section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>New section</source>
        <translation>Neuer Abschnitt</translation>
    </message>
    <message>
        <source>Name of the new section:</source>
        <translation>Name des neuen Abschnitts:</translation>
    </message>
    <message>
        <source>A section needs a name</source>
        <translation>Ein Abschnitt braucht einen Namen</translation>
    </message>
    <message>
        <source>A gore has no two ends to put into the entries</source>
        <translation>Ein Segment hat keine zwei Enden für die Eingaben</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: it is read-only</source>
        <translation>„%1“ kann nicht geschrieben werden: die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>%1 has changed since it was read: save the club under another name</source>
        <translation>%1 wurde seit dem Lesen geändert: speichern Sie die Keule unter einem anderen Namen</translation>
    </message>
    <message>
        <source>Save club as</source>
        <translation>Keule speichern unter</translation>
    </message>
    <message>
        <source>Club files (*.json)</source>
        <translation>Keulendateien (*.json)</translation>
    </message>
    <message>
        <source>Edit pro&amp;file…</source>
        <translation>&amp;Kurvenprofil bearbeiten…</translation>
    </message>
    <message>
        <source>The section &apos;%1&apos; has no profile: its entries are in the form below</source>
        <translation>Der Abschnitt „%1“ hat kein Profil: seine Werte stehen im Formular darunter</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TClubPreview</name>
    <message>
        <source>Print club: %1</source>
        <translation>Keule drucken: %1</translation>
    </message>
    <message>
        <source>Nothing to print: %1</source>
        <translation>Nichts zu drucken: %1</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Blatt</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Blätter</translation>
    </message>
    <message>
        <source>the packing was cancelled</source>
        <translation>das Anordnen wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TClubWindow</name>
    <message>
        <source>Cannot write &apos;%1&apos;: it is the club file this window shows</source>
        <translation>„%1“ kann nicht geschrieben werden: Es ist die Keulendatei, die dieses Fenster zeigt</translation>
    </message>
    <message>
        <source>rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>gore</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>sector</source>
        <translation>Sektor</translation>
    </message>
    <message>
        <source>Club: %1</source>
        <translation>Keule: %1</translation>
    </message>
    <message>
        <source>Export &amp;SVG…</source>
        <translation>&amp;SVG exportieren…</translation>
    </message>
    <message>
        <source>Export &amp;DXF…</source>
        <translation>&amp;DXF exportieren…</translation>
    </message>
    <message>
        <source>&amp;Export PDF…</source>
        <translation>PDF &amp;exportieren…</translation>
    </message>
    <message>
        <source>P&amp;rint all…</source>
        <translation>&amp;Alle drucken…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>End 1 (cm)</source>
        <translation>Ende 1 (cm)</translation>
    </message>
    <message>
        <source>End 2 (cm)</source>
        <translation>Ende 2 (cm)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Upper dist.</source>
        <translation>Ob. Abst.</translation>
    </message>
    <message>
        <source>Big radius</source>
        <translation>Gr. Radius</translation>
    </message>
    <message>
        <source>Side A</source>
        <translation>Seite A</translation>
    </message>
    <message>
        <source>Side B</source>
        <translation>Seite B</translation>
    </message>
    <message>
        <source>Draw Vertical.</source>
        <translation>Zeichenhöhe</translation>
    </message>
    <message>
        <source>Area (cm²)</source>
        <translation>Fläche (cm²)</translation>
    </message>
    <message>
        <source>The narrow end as the file gives it: a diameter, or a circumference marked C</source>
        <translation>Das schmale Ende, wie es in der Datei steht: ein Durchmesser oder ein mit C markierter Umfang</translation>
    </message>
    <message>
        <source>The wide end as the file gives it: a diameter, or a circumference marked C</source>
        <translation>Das breite Ende, wie es in der Datei steht: ein Durchmesser oder ein mit C markierter Umfang</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>Länge: %1</translation>
    </message>
    <message>
        <source>Widest: %1</source>
        <translation>Breiteste Stelle: %1</translation>
    </message>
    <message>
        <source>Width: %1</source>
        <translation>Breite: %1</translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation>Höhe: %1</translation>
    </message>
    <message>
        <source>Total area, all copies: %1 cm²</source>
        <translation>Gesamtfläche aller Exemplare: %1 cm²</translation>
    </message>
    <message>
        <source>Export club as %1</source>
        <translation>Keule als %1 exportieren</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1-Dateien (*.%2)</translation>
    </message>
    <message>
        <source>This club is not open for editing</source>
        <translation>Diese Keule ist nicht zum Bearbeiten geöffnet</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Die Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written</source>
        <translation>Export abgebrochen: nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>Tiles need pages of paper: on a roll, choose pieces or the one-page layout in Template options.</source>
        <translation>Kacheln brauchen Papierseiten: Wählen Sie für eine Rolle in den Vorlagenoptionen Teile oder die Anordnung auf einer Seite.</translation>
    </message>
    <message>
        <source>stripe</source>
        <translation>Streifen</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TDecorationDialog</name>
    <message>
        <source>Decoration</source>
        <translation>Dekoration</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Guide lines dividing the template into stripes round the club</source>
        <translation>Hilfslinien, die die Vorlage in Streifen rund um die Keule teilen</translation>
    </message>
    <message>
        <source>&amp;Stripes:</source>
        <translation>&amp;Streifen:</translation>
    </message>
    <message>
        <source>Guide arcs dividing the distance into bands</source>
        <translation>Hilfsbögen, die den Abstand in Bänder teilen</translation>
    </message>
    <message>
        <source>&amp;Bands:</source>
        <translation>&amp;Bänder:</translation>
    </message>
    <message>
        <source>&amp;Notches at a quarter, half and three quarters round</source>
        <translation>&amp;Kerben bei einem Viertel, der Hälfte und drei Vierteln des Umfangs</translation>
    </message>
    <message>
        <source>Spiral stripes: curves round the club, evenly spaced</source>
        <translation>Spiralstreifen: Linien rund um die Keule, gleichmäßig verteilt</translation>
    </message>
    <message>
        <source>S&amp;piral curves:</source>
        <translation>S&amp;pirallinien:</translation>
    </message>
    <message>
        <source>Pitch: advance along the club per turn</source>
        <translation>Steigung: Vorschub entlang der Keule je Umdrehung</translation>
    </message>
    <message>
        <source>Angle to the club&apos;s length</source>
        <translation>Winkel zur Längsrichtung der Keule</translation>
    </message>
    <message>
        <source>Spiral b&amp;y:</source>
        <translation>Spirale &amp;nach:</translation>
    </message>
    <message>
        <source>P&amp;itch:</source>
        <translation>Stei&amp;gung:</translation>
    </message>
    <message>
        <source>An&amp;gle:</source>
        <translation>&amp;Winkel:</translation>
    </message>
    <message>
        <source>Right, as a screw thread</source>
        <translation>Rechts, wie ein Schraubengewinde</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>&amp;Hand:</source>
        <translation>&amp;Drehsinn:</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>Wä&amp;hlen…</translation>
    </message>
    <message>
        <source>&amp;Artwork:</source>
        <translation>&amp;Motiv:</translation>
    </message>
    <message>
        <source>Fit: the whole picture on the whole template</source>
        <translation>Einpassen: das ganze Bild auf die ganze Vorlage</translation>
    </message>
    <message>
        <source>Conformal: shapes kept, cropped at the wide end</source>
        <translation>Winkeltreu: Formen bleiben, am weiten Ende beschnitten</translation>
    </message>
    <message>
        <source>&amp;Wrap:</source>
        <translation>A&amp;ufbringen:</translation>
    </message>
    <message>
        <source>Artwork past the cut line</source>
        <translation>Motiv über die Schnittlinie hinaus</translation>
    </message>
    <message>
        <source>B&amp;leed:</source>
        <translation>Übe&amp;rstand:</translation>
    </message>
    <message>
        <source>Resolution of a PNG or JPEG in the output</source>
        <translation>Auflösung eines PNG oder JPEG in der Ausgabe</translation>
    </message>
    <message>
        <source>&amp;Resolution:</source>
        <translation>Auf&amp;lösung:</translation>
    </message>
    <message>
        <source>Re&amp;move all</source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>Artwork</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Artwork (*.png *.jpg *.jpeg *.svg)</source>
        <translation>Motiv (*.png *.jpg *.jpeg *.svg)</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TFMain</name>
    <message>
        <source>&amp;Compute</source>
        <translation>&amp;Rechnen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>Inner radius of the sector: from the apex to the inner arc</source>
        <translation>Innenradius des Sektors: von der Spitze bis zum inneren Bogen</translation>
    </message>
    <message>
        <source>Outer radius of the sector: from the apex to the outer arc</source>
        <translation>Außenradius des Sektors: von der Spitze bis zum äußeren Bogen</translation>
    </message>
    <message>
        <source>Half the straight distance between the two ends of the inner arc</source>
        <translation>Halber gerader Abstand zwischen den beiden Enden des inneren Bogens</translation>
    </message>
    <message>
        <source>Half the straight distance between the two ends of the outer arc</source>
        <translation>Halber gerader Abstand zwischen den beiden Enden des äußeren Bogens</translation>
    </message>
    <message>
        <source>Height of the outline: from the ends of the inner arc down to the lowest point of the outer arc</source>
        <translation>Höhe des Umrisses: von den Enden des inneren Bogens bis zum tiefsten Punkt des äußeren Bogens</translation>
    </message>
    <message>
        <source>Greyed: an entry has changed since this Compute. Press Compute to update the results and to print.</source>
        <translation>Ausgegraut: Eine Eingabe hat sich seit dieser Berechnung geändert. Drücken Sie Rechnen, um die Ergebnisse zu aktualisieren und zu drucken.</translation>
    </message>
    <message>
        <source>Juggling clubs decoration</source>
        <translation>Dekoration für Jonglierkeulen</translation>
    </message>
    <message>
        <source>Diameter 1:</source>
        <translation>Durchm. 1:</translation>
    </message>
    <message>
        <source>Diameter 2:</source>
        <translation>Durchm. 2:</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Upper dist.:</source>
        <translation>Ob. Abst.:</translation>
    </message>
    <message>
        <source>Big radius:</source>
        <translation>Gr. Radius:</translation>
    </message>
    <message>
        <source>Side A:</source>
        <translation>Seite A:</translation>
    </message>
    <message>
        <source>Side B:</source>
        <translation>Seite B:</translation>
    </message>
    <message>
        <source>Draw Vertical.:</source>
        <translation>Zeichenhöhe:</translation>
    </message>
    <message>
        <source>Vertical shift for print:</source>
        <translation>Vertikaler Druckversatz:</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Zylinder</translation>
    </message>
    <message>
        <source>Equal diameters unroll to a rectangle: as wide as the circumference, as tall as the distance</source>
        <translation>Gleiche Durchmesser ergeben ein Rechteck: so breit wie der Umfang, so hoch wie der Abstand</translation>
    </message>
    <message>
        <source>Cylinder: a rectangle %1 cm wide (the circumference) and %2 cm tall</source>
        <translation>Zylinder: ein Rechteck, %1 cm breit (der Umfang) und %2 cm hoch</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TMainShell</name>
    <message>
        <source>Cannot write &apos;%1&apos;: it is the artwork of the decoration (%2)</source>
        <translation>„%1“ kann nicht geschrieben werden: Es ist das Motiv der Dekoration (%2)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Open c&amp;lub…</source>
        <translation>Keule ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Add to club…</source>
        <translation>Zur Keule &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>Export &amp;SVG…</source>
        <translation>&amp;SVG exportieren…</translation>
    </message>
    <message>
        <source>Export &amp;DXF…</source>
        <translation>&amp;DXF exportieren…</translation>
    </message>
    <message>
        <source>&amp;Export PDF…</source>
        <translation>&amp;PDF exportieren…</translation>
    </message>
    <message>
        <source>Print &amp;template…</source>
        <translation>&amp;Vorlage drucken…</translation>
    </message>
    <message>
        <source>Template &amp;options…</source>
        <translation>Vorlagen&amp;optionen…</translation>
    </message>
    <message>
        <source>Calibrate p&amp;rinter…</source>
        <translation>Drucker &amp;kalibrieren…</translation>
    </message>
    <message>
        <source>Pre&amp;ferences…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>How to &amp;measure a club</source>
        <translation>So wird eine Keule ge&amp;messen</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;About clubdeco</source>
        <translation>Ü&amp;ber clubdeco</translation>
    </message>
    <message>
        <source>Export %1</source>
        <translation>%1 exportieren</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1-Dateien (*.%2)</translation>
    </message>
    <message>
        <source>Printer calibrated</source>
        <translation>Drucker kalibriert</translation>
    </message>
    <message>
        <source>Every print to %1 now applies the correction %2.</source>
        <translation>Jeder Druck auf %1 verwendet jetzt die Korrektur %2.</translation>
    </message>
    <message>
        <source>PDFs exported for %1 (clubdeco export --correct-for &quot;%1&quot;) now apply the correction %2.</source>
        <translation>Für %1 exportierte PDFs (clubdeco export --correct-for &quot;%1&quot;) verwenden jetzt die Korrektur %2.</translation>
    </message>
    <message>
        <source>Print the calibration page</source>
        <translation>Kalibrierseite drucken</translation>
    </message>
    <message>
        <source>A correction belongs to a printer: choose a printer, not a file, for the calibration page (for a page printed elsewhere, write it with clubdeco calibrate --output FILE)</source>
        <translation>Eine Korrektur gehört zu einem Drucker: Wählen Sie für die Kalibrierseite einen Drucker, keine Datei (für eine anderswo gedruckte Seite schreiben Sie sie mit clubdeco calibrate --output DATEI)</translation>
    </message>
    <message>
        <source>Open club</source>
        <translation>Keule öffnen</translation>
    </message>
    <message>
        <source>Club files (*.json)</source>
        <translation>Keulendateien (*.json)</translation>
    </message>
    <message>
        <source>Add to club</source>
        <translation>Zur Keule hinzufügen</translation>
    </message>
    <message>
        <source>Name of the new section in %1:</source>
        <translation>Name des neuen Abschnitts in %1:</translation>
    </message>
    <message>
        <source>A section needs a name</source>
        <translation>Ein Abschnitt braucht einen Namen</translation>
    </message>
    <message>
        <source>The section &apos;%1&apos; is now the last of %2</source>
        <translation>Der Abschnitt „%1“ ist jetzt der letzte in %2</translation>
    </message>
    <message>
        <source>Rece&amp;nt clubs</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Zoom to &amp;fit</source>
        <translation>An &amp;Fenster anpassen</translation>
    </message>
    <message>
        <source>&amp;Actual size (15 px/cm)</source>
        <translation>&amp;Originalgröße (15 px/cm)</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>No recent clubs</source>
        <translation>Keine zuletzt geöffneten Keulen</translation>
    </message>
    <message>
        <source>%1: the club file is no longer there; it was taken off the recent clubs</source>
        <translation>%1: Die Keulendatei ist nicht mehr da; sie wurde aus der Liste der zuletzt geöffneten entfernt</translation>
    </message>
    <message>
        <source>%1 is read-only. Replace it?</source>
        <translation>%1 ist schreibgeschützt. Ersetzen?</translation>
    </message>
    <message>
        <source>%1: is read-only: nothing was added</source>
        <translation>%1: ist schreibgeschützt: nichts wurde hinzugefügt</translation>
    </message>
    <message>
        <source>Ne&amp;w profile section…</source>
        <translation>&amp;Neuer Profilabschnitt…</translation>
    </message>
    <message>
        <source>New profile section</source>
        <translation>Neuer Profilabschnitt</translation>
    </message>
    <message>
        <source>Decorat&amp;ion…</source>
        <translation>Dekor&amp;ation…</translation>
    </message>
    <message>
        <source>&amp;3D preview</source>
        <translation>&amp;3D-Vorschau</translation>
    </message>
    <message>
        <source>Decoration set: Print and the exports follow it</source>
        <translation>Dekoration gesetzt: Drucken und die Exporte folgen ihr</translation>
    </message>
    <message>
        <source>3D preview</source>
        <translation>3D-Vorschau</translation>
    </message>
    <message>
        <source>A DXF file carries no artwork: export SVG or PDF, or remove the artwork under File → Decoration…</source>
        <translation>Eine DXF-Datei trägt kein Motiv: SVG oder PDF exportieren oder das Motiv entfernen unter Datei → Dekoration…</translation>
    </message>
    <message>
        <source>Exporting %1…</source>
        <translation>%1 wird exportiert…</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written</source>
        <translation>Export abgebrochen: nichts wurde geschrieben</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TPreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>The language changes at the next start of clubdeco.</source>
        <translation>Die Sprache wechselt beim nächsten Start von clubdeco.</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TProfileDialog</name>
    <message>
        <source>%1 is out of range</source>
        <translation>%1 liegt außerhalb des Wertebereichs</translation>
    </message>
    <message>
        <source>body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Profile section</source>
        <translation>Profilabschnitt</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Bänder</translation>
    </message>
    <message>
        <source>Gores</source>
        <translation>Segmente</translation>
    </message>
    <message>
        <source>Auto: gores where it is ball-like, bands elsewhere</source>
        <translation>Automatisch: Segmente, wo sie kugelig ist, sonst Bänder</translation>
    </message>
    <message>
        <source>The largest stretch the material takes, as a fraction: paper 0.005, calendered vinyl 0.01, cast vinyl 0.03</source>
        <translation>Die größte Dehnung, die das Material verträgt, als Bruchteil: Papier 0.005, kalandriertes Vinyl 0.01, gegossenes Vinyl 0.03</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Method:</source>
        <translation>&amp;Methode:</translation>
    </message>
    <message>
        <source>&amp;Strain:</source>
        <translation>&amp;Dehnung:</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>Gemessen</translation>
    </message>
    <message>
        <source>Size (cm)</source>
        <translation>Größe (cm)</translation>
    </message>
    <message>
        <source>Placed by</source>
        <translation>Lage durch</translation>
    </message>
    <message>
        <source>Place (cm)</source>
        <translation>Lage (cm)</translation>
    </message>
    <message>
        <source>Distance: along the surface from the station before (a tape on the club). z: along the axis from the first station (calipers, a ruler)</source>
        <translation>Abstand: entlang der Oberfläche von der vorigen Station (ein Maßband auf der Keule). z: entlang der Achse von der ersten Station (Messschieber, Lineal)</translation>
    </message>
    <message>
        <source>&amp;Add station</source>
        <translation>Station &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove station</source>
        <translation>Station ent&amp;fernen</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Durchmesser</translation>
    </message>
    <message>
        <source>Circumference</source>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>The first station is where the profile starts</source>
        <translation>Bei der ersten Station beginnt das Profil</translation>
    </message>
    <message>
        <source>A section needs a name</source>
        <translation>Ein Abschnitt braucht einen Namen</translation>
    </message>
    <message>
        <source>Strain: %1</source>
        <translation>Dehnung: %1</translation>
    </message>
    <message>
        <source>Station %1, %2: %3</source>
        <translation>Station %1, %2: %3</translation>
    </message>
    <message>
        <source>diameter</source>
        <translation>Durchmesser</translation>
    </message>
    <message>
        <source>circumference</source>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>The stations give no profile yet</source>
        <translation>Die Stationen ergeben noch kein Profil</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Kopien:</translation>
    </message>
    <message>
        <source>&amp;Insert station</source>
        <translation>Station &amp;einfügen</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TProfileView</name>
    <message>
        <source>%1: %2 gores, %3–%4 cm along the surface, strain %5 (allowed %6)</source>
        <translation>%1: %2 Segmente, %3–%4 cm entlang der Oberfläche, Dehnung %5 (erlaubt %6)</translation>
    </message>
    <message>
        <source>%1: %2–%3 cm along the surface, strain %4 (allowed %5)</source>
        <translation>%1: %2–%3 cm entlang der Oberfläche, Dehnung %4 (erlaubt %5)</translation>
    </message>
    <message>
        <source>No profile to show</source>
        <translation>Kein Profil anzuzeigen</translation>
    </message>
    <message>
        <source>strain from 0 to %1 allowed (the mark), red beyond</source>
        <translation>Dehnung von 0 bis %1 erlaubt (die Marke), darüber rot</translation>
    </message>
    <message>
        <source>The curve swings %1 mm beyond its stations: measure more stations there</source>
        <translation>Die Kurve schwingt %1 mm über ihre Stationen hinaus: Messen Sie dort mehr Stationen</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TSectionForm</name>
    <message>
        <source>Guides and decoration of the selected section</source>
        <translation>Hilfslinien und Dekoration des gewählten Abschnitts</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Stripes:</source>
        <translation>Streifen:</translation>
    </message>
    <message>
        <source>Bands:</source>
        <translation>Bänder:</translation>
    </message>
    <message>
        <source>Notches</source>
        <translation>Kerben</translation>
    </message>
    <message>
        <source>Spiral starts:</source>
        <translation>Spiralgänge:</translation>
    </message>
    <message>
        <source>Pitch (cm a turn)</source>
        <translation>Steigung (cm je Umdrehung)</translation>
    </message>
    <message>
        <source>Angle (degrees)</source>
        <translation>Winkel (Grad)</translation>
    </message>
    <message>
        <source>Spiral by:</source>
        <translation>Spirale nach:</translation>
    </message>
    <message>
        <source>Pitch or angle:</source>
        <translation>Steigung oder Winkel:</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>Hand:</source>
        <translation>Drehrichtung:</translation>
    </message>
    <message>
        <source>Artwork file:</source>
        <translation>Motivdatei:</translation>
    </message>
    <message>
        <source>fit</source>
        <translation>einpassen</translation>
    </message>
    <message>
        <source>conformal</source>
        <translation>winkeltreu</translation>
    </message>
    <message>
        <source>Wrap:</source>
        <translation>Aufbringen:</translation>
    </message>
    <message>
        <source>Appl&amp;y to the section</source>
        <translation>Auf den Abschnitt an&amp;wenden</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TTemplateOptionsDialog</name>
    <message>
        <source>Template options</source>
        <translation>Vorlagenoptionen</translation>
    </message>
    <message>
        <source>One-page layout</source>
        <translation>Anordnung auf einer Seite</translation>
    </message>
    <message>
        <source>Tiles: true size over several pages</source>
        <translation>Kacheln: Originalgröße über mehrere Seiten</translation>
    </message>
    <message>
        <source>Pieces with a glue tab, one a page</source>
        <translation>Teile mit Klebelasche, eines pro Seite</translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation>&amp;Anordnung:</translation>
    </message>
    <message>
        <source>The printer&apos;s paper (A4 for a PDF)</source>
        <translation>Papier des Druckers (A4 für ein PDF)</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>Pap&amp;er:</source>
        <translation>Pa&amp;pier:</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Rand:</translation>
    </message>
    <message>
        <source>&amp;Overlap of tiles:</source>
        <translation>Über&amp;lappung der Kacheln:</translation>
    </message>
    <message>
        <source>&amp;Glue tab of pieces:</source>
        <translation>&amp;Klebelasche der Teile:</translation>
    </message>
    <message>
        <source>&amp;Rulers</source>
        <translation>Li&amp;neale</translation>
    </message>
    <message>
        <source>A 100 mm ruler along each side of every page of tiles and pieces</source>
        <translation>Ein 100-mm-Lineal an jeder Seitenkante jeder Kachel- und Teileseite</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>PDF exports are drawn at the correction stored for this printer or name (File → Calibrate printer…), for printing them there</source>
        <translation>PDF-Exporte werden mit der für diesen Drucker oder Namen gespeicherten Korrektur gezeichnet (Datei → Drucker kalibrieren…), um sie dort zu drucken</translation>
    </message>
    <message>
        <source>&amp;Correct PDFs for:</source>
        <translation>PDFs korrigieren &amp;für:</translation>
    </message>
    <message>
        <source>Off the templates</source>
        <translation>Neben den Vorlagen</translation>
    </message>
    <message>
        <source>Anywhere, on the templates too</source>
        <translation>Überall, auch auf den Vorlagen</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Weggelassen</translation>
    </message>
    <message>
        <source>Where rulers, the scale box and labels go on tiles, pieces and club sheets; left out, the pages&apos; own labels stay</source>
        <translation>Wo Lineale, Maßkasten und Beschriftungen auf Kacheln, Teilen und Keulenbögen stehen; weggelassen bleiben die Seitenbeschriftungen</translation>
    </message>
    <message>
        <source>Mar&amp;ks:</source>
        <translation>&amp;Markierungen:</translation>
    </message>
    <message>
        <source>Cutting mat 12 × 12 in</source>
        <translation>Schneidematte 12 × 12 Zoll</translation>
    </message>
    <message>
        <source>Cutting mat 12 × 24 in</source>
        <translation>Schneidematte 12 × 24 Zoll</translation>
    </message>
    <message>
        <source>C&amp;ut lines only</source>
        <translation>N&amp;ur Schnittlinien</translation>
    </message>
    <message>
        <source>Only the cut lines, for a cutting machine or laser: no guides, fold lines, marks, rulers or labels</source>
        <translation>Nur die Schnittlinien, für einen Schneideplotter oder Laser: keine Hilfslinien, Falzlinien, Marken, Lineale oder Beschriftungen</translation>
    </message>
    <message>
        <source>M&amp;irrored (transfer film)</source>
        <translation>Gesp&amp;iegelt (Transferfolie)</translation>
    </message>
    <message>
        <source>Every page mirrored left to right, its text still readable</source>
        <translation>Jede Seite links-rechts gespiegelt, ihr Text bleibt lesbar</translation>
    </message>
    <message>
        <source>&amp;Print and cut (Silhouette)</source>
        <translation>&amp;Drucken und schneiden (Silhouette)</translation>
    </message>
    <message>
        <source>PDF exports carry the cutter&apos;s registration marks, and their cut lines are saved beside them as NAME-cut.svg</source>
        <translation>PDF-Exporte tragen die Passermarken des Schneideplotters, und ihre Schnittlinien werden daneben als NAME-cut.svg gespeichert</translation>
    </message>
    <message>
        <source>none: on the paper</source>
        <translation>keine: auf dem Papier</translation>
    </message>
    <message>
        <source>A club&apos;s SVG and DXF drawings packed along a roll this wide (50 mm or more)</source>
        <translation>SVG- und DXF-Zeichnungen einer Keule entlang einer Rolle dieser Breite angeordnet (50 mm oder mehr)</translation>
    </message>
    <message>
        <source>A roll is at least %1 mm wide; 0 packs the club on the paper.</source>
        <translation>Eine Rolle ist mindestens %1 mm breit; 0 ordnet die Keule auf dem Papier an.</translation>
    </message>
    <message>
        <source>Clu&amp;b drawings on a roll:</source>
        <translation>Keulenzeichnungen auf einer Roll&amp;e:</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TTemplatePreview</name>
    <message>
        <source>Print template</source>
        <translation>Vorlage drucken</translation>
    </message>
    <message>
        <source>This page prints as shown, cut off; Template options offers tiles and pieces.</source>
        <translation>Diese Seite wird wie gezeigt abgeschnitten gedruckt; die Vorlagenoptionen bieten Kacheln und Teile.</translation>
    </message>
    <message>
        <source>Nothing to print: %1</source>
        <translation>Nichts zu drucken: %1</translation>
    </message>
    <message>
        <source>1 page</source>
        <translation>1 Seite</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source> · drawn at the calibration of %1: %2</source>
        <translation> · gezeichnet mit der Kalibrierung von %1: %2</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TWindowPrinting</name>
    <message>
        <source>Printing is not available: %1</source>
        <translation>Drucken ist nicht verfügbar: %1</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TWork</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>Packing the club&apos;s templates on sheets…</source>
        <translation>Die Vorlagen der Keule werden auf Blättern angeordnet…</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TWrapPreview</name>
    <message>
        <source>The section wrapped on the club, seam at the back at the start; drag to turn it</source>
        <translation>Der Abschnitt um die Keule gewickelt, die Naht anfangs hinten; zum Drehen ziehen</translation>
    </message>
    <message>
        <source>Compute a pattern to see it wrapped on the club</source>
        <translation>Ein Muster rechnen, um es um die Keule gewickelt zu sehen</translation>
    </message>
</context>
</TS>
